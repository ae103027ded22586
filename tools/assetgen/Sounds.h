// Sound jobs for the scenes' art files: a voice line spoken from its text and an effect synthesised
// by sox, both encoded to MP3. The voices and effects several scenes use are in Sounds.cpp; a scene's
// own ones are added from its art file:
//
//     addVoice(c, "TAP ON THE NUMBERS YOU SEE ON THE SCREEN .mp3", "Tap on the numbers you see on the
//     screen!"); addEffect(c, "bubble pop.mp3", 1, {"synth", "0.15", "sine", "600-1800", "fade", "q",
//     "0.005", "0.15", "0.1"});
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Pack.h"

namespace assetgen {

// A voice line `name` that says `text` (write it as it is spoken: "Tumble roo!"), after
// `pauseBefore` seconds of silence (a line that answers another one said at the same moment).
void addVoice(Catalogue& c, const std::string& name, const std::string& text, double pauseBefore = 0.05);
// An effect `name`: sox synthesises `effects` (a "synth ..." chain and its effects, one argument per
// element) from nothing at `channels` channels mixed to mono. `cost` orders the jobs (longer
// sounds first).
void addEffect(Catalogue& c, const std::string& name, int channels, const std::vector<std::string>& effects,
               int cost = 3);

}  // namespace assetgen
