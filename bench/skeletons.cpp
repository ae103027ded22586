// 50 skeletons of 20 bones and 15 region attachments, each playing a curved animation on every
// bone: the cost of one frame of update + draw. The renderer either records nothing (our own
// cost) or is the headless software renderer (adds SDL's rasterising).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {

// Slots take the last kAttachments bones, so kAttachments must not exceed kBones: a larger value
// would give slot s0 a negative bone number that names no bone.
constexpr int kSkeletons = 50, kBones = 20, kAttachments = 15;

// Joins the parts of one skeleton document as text. The names tie it together: slot s3 shows
// attachment r3, the skin defines r3, and atlasText() has a region r3.
std::string skeletonJson() {
    std::string bones, slots, skin, timelines;
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        // Parents form a binary tree: b1 and b2 hang from b0, and b19 from b9. A parent's number
        // is lower than its child's, so it is written before the child.
        const std::string parent = i == 0 ? "" : ", \"parent\": \"b" + std::to_string((i - 1) / 2) + "\"";
        bones += (i ? "," : "") + std::string("{\"name\": \"") + name + "\"" + parent +
                 ", \"length\": 20, \"x\": 12, \"rotation\": " + std::to_string(i * 17 % 90) + "}";
        // The first rotation key carries a Bezier curve, so the first half second needs curve
        // evaluation; the later keys have none.
        timelines += (i ? "," : "") + std::string("\"") + name +
                     "\": {\"rotate\": [{\"time\": 0, \"angle\": 0, \"curve\": [0.25, 0, 0.75, 1]}, "
                     "{\"time\": 0.5, \"angle\": 25}, {\"time\": 1, \"angle\": 0}], "
                     "\"translate\": [{\"time\": 0}, {\"time\": 1, \"x\": 4, \"y\": 2}]}";
    }
    for (int i = 0; i < kAttachments; ++i) {
        const std::string name = "s" + std::to_string(i);
        // With 20 bones and 15 slots the offset is 5, so s0 sits on b5 and s14 on b19.
        slots += (i ? "," : "") + std::string("{\"name\": \"") + name + "\", \"bone\": \"b" +
                 std::to_string(i + kBones - kAttachments) + "\", \"attachment\": \"r" + std::to_string(i) +
                 "\"}";
        skin += (i ? "," : "") + std::string("\"") + name + "\": {\"r" + std::to_string(i) +
                "\": {\"x\": 6, \"rotation\": 10, \"width\": 24, \"height\": 16}}";
    }
    // The animation name must stay the one Crowd passes to setAnimation. Slot s0 also gets a
    // colour timeline, so slot animation is part of the cost.
    return "{\"skeleton\": {\"spine\": \"3.8.99\"}, \"bones\": [" + bones + "], \"slots\": [" + slots +
           "], \"skins\": {\"default\": {" + skin + "}}, \"animations\": {\"idle\": {\"bones\": {" +
           timelines +
           "}, \"slots\": {\"s0\": {\"color\": [{\"time\": 0, \"color\": \"ffffffff\"}, {\"time\": 1, "
           "\"color\": "
           "\"ff8080ff\"}]}}}}}";
}

std::string atlasText() {
    std::string text = "\npage.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // Regions lie in cells of 30 x 20, eight to a row: r9 is at 30, 20. The last, r14, ends at x
    // 204 and y 36, well inside the 256 x 256 page.
    for (int i = 0; i < kAttachments; ++i)
        text += "r" + std::to_string(i) + "\n  rotate: false\n  xy: " + std::to_string(i % 8 * 30) + ", " +
                std::to_string(i / 8 * 20) +
                "\n  size: 24, 16\n  orig: 24, 16\n  offset: 0, 0\n  index: -1\n";
    return text;
}

// Counts the quads of a frame and touches each one, so building them cannot be optimised away.
class CountingRenderer : public NullRenderer {
public:
    void drawQuad(Texture2D* texture, BlendMode blend, const Vertex corners[4]) override {
        benchmark::DoNotOptimize(corners[0].pos.x);
        NullRenderer::drawQuad(texture, blend, corners);
    }
};

// The shared load of the frame benchmarks. It is built before the timed loop, so parsing and node
// creation are not measured with the frames.
struct Crowd {
    std::vector<RefPtr<SkeletonNode>> nodes;
    RefPtr<Texture2D> page;

    Crowd() {
        setLogToStderr(false);
        auto data = skeleton::SkeletonJson::parse(skeletonJson(), "bench.json");
        // The atlas is bound before any node is made from the data, and all the nodes share that
        // one data object.
        data->bindAtlas(skeleton::Atlas::parse(atlasText(), "bench.atlas"));
        // The size matches the page size written in atlasText(), and this texture is the one page
        // handed to each node.
        page = Texture2D::createSolid(256, 256, 200, 120, 40);
        for (int i = 0; i < kSkeletons; ++i) {
            RefPtr<SkeletonNode> node(SkeletonNode::createWithData(data, {page.get()}));
            // Ten to a row by integer division: node 23 stands at x 340, y 360.
            node->setPosition(40.0f + i % 10 * 100, 100.0f + i / 10 * 130);
            node->setScale(0.5f);
            node->setAnimation(0, "idle", true);
            // Speeds run from 0.8 to 1.29, so the skeletons drift apart and do not all reach the
            // same key in the same frame.
            node->getCurrent(0)->setTimeScale(0.8f + 0.01f * i);
            nodes.push_back(node);
        }
        // Drained once nodes and page hold their own references, so objects autoreleased during
        // the build do not linger into the timed frames.
        AutoreleasePool::instance().drain();
    }

    // Advances a fixed 1/60 s however long the frame really took, so the animation steps do not
    // depend on the machine's speed.
    void frame(Renderer& renderer) {
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        for (auto& node : nodes) {
            node->update(1.0f / 60);
            node->draw(renderer, node->nodeToParentTransform());
        }
        renderer.endFrame();
    }
};

void BM_SkeletonsUpdateAndDraw(benchmark::State& state) {
    Crowd crowd;
    CountingRenderer renderer;
    for (auto _ : state) crowd.frame(renderer);
    state.counters["quads"] = renderer.frameCounts().quads;
}
BENCHMARK(BM_SkeletonsUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// Subtracting this time from that of the update and draw benchmark gives an estimate of the cost
// of drawing.
void BM_SkeletonsUpdateOnly(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state)
        for (auto& node : crowd.nodes) node->update(1.0f / 60);
}
BENCHMARK(BM_SkeletonsUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_SkeletonsSoftwareRendered(benchmark::State& state) {
    // Frame and design size both equal the renderer's size, so one design unit is one pixel. The
    // node positions, up to x 940 and y 620, fall inside it.
    Director::getInstance()->getView()->setFrameSize(Size(1024, 768));
    Director::getInstance()->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Crowd crowd;
    SdlRenderer renderer(1024, 768);
    for (auto _ : state) crowd.frame(renderer);
    state.counters["drawCalls"] = renderer.drawCallsThisFrame();
}
BENCHMARK(BM_SkeletonsSoftwareRendered)->Unit(benchmark::kMicrosecond);

// Measures parsing alone: the text is built before the loop and no atlas is bound. There is no
// Crowd here to silence the log, so it is done directly.
void BM_SkeletonLoad(benchmark::State& state) {
    setLogToStderr(false);
    const std::string json = skeletonJson();
    for (auto _ : state) benchmark::DoNotOptimize(skeleton::SkeletonJson::parse(json, "bench.json"));
}
BENCHMARK(BM_SkeletonLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
