// Reads JSON skeleton files into SkeletonData.
//
// Read: the skeleton header, bones, slots, the default skin's region attachments (object or array
// form of "skins") and animations with bone rotate/translate/scale/shear and slot attachment/colour
// timelines. Skipped without complaint: unknown keys, other skins, attachment types other than
// regions, constraints, events, deform and draw-order timelines. Missing values take their defaults
// (scale 1, colour white, others 0). A value of the wrong type, an unknown bone or slot name, or
// JSON that does not parse makes the whole file unreadable: one log line and empty data.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonJson {
public:
    // Parses JSON text; positions and sizes are multiplied by scale. Never null: empty data when the
    // text is malformed, with the reason in *error (when given) and one log line naming source.
    static std::shared_ptr<SkeletonData> parse(std::string_view text, const std::string& source,
                                               float scale = 1, std::string* error = nullptr);
    // Reads a file through FileUtils and parses it; a missing file logs and gives empty data.
    static std::shared_ptr<SkeletonData> load(const std::string& file, float scale = 1,
                                              std::string* error = nullptr);
};

}  // namespace engine::skeleton
