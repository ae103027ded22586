// Feeds arbitrary bytes to the skeleton JSON reader, then poses and plays whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine::skeleton;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::setLogToStderr(false);
    // Parsed once, on the first input, and shared by later ones. It offers a trimmed region (3 by
    // 4 out of 5 by 6) and a rotated one.
    static const Atlas atlas = Atlas::parse(
        "\np.png\nsize: 64,64\na\n  xy: 1, 2\n  size: 3, 4\n  orig: 5, 6\n"
        "palm\n  rotate: true\n  xy: 8, 8\n  size: 10, 6\n",
        "fuzz.atlas");
    auto data =
        SkeletonJson::parse(std::string_view(reinterpret_cast<const char*>(bytes), size), "fuzz.json");
    data->bindAtlas(atlas);
    Skeleton skeleton(data);
    AnimationState state(data);
    // At most eight animations are played, which bounds the time one input can take; even indices
    // loop, odd ones do not.
    for (size_t i = 0; i < data->animations.size() && i < 8; ++i) {
        state.setAnimation(0, data->animations[i].name, i % 2 == 0);
        // Index 0 exists here because the body runs only when the list is not empty.
        state.addAnimation(0, data->animations[0].name, true, 0);
        for (float dt : {0.0f, 0.1f, 0.7f, 3.0f}) {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    // Reads the bones as the last step left them, so it comes before the reset to the setup pose.
    // A slot may have no attachment.
    for (const Slot& slot : skeleton.slots())
        if (slot.attachment()) (void)slot.attachment()->worldVertices(skeleton.bones()[slot.bone()]);
    skeleton.setToSetupPose();
    return 0;
}
