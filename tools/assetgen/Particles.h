// Particle systems as data: a ParticleDef names the plist file, the texture drawn for it and the
// values of the plist format; addParticle makes the job writing NAME.plist and its texture NAME.png.
//
//     addParticle(c, {"bubble1.plist", ParticleTexture::Sparkle, 32,
//                     {{"maxParticles", 40}, {"duration", 0.8}, {"particleLifespan", 1.2}, ...}});
//
// The keys are those of the plist format (maxParticles, duration, emitterType, particleLifespan,
// angle, speed, gravityx/y, sourcePositionVariancex/y, startParticleSize, finishParticleSize,
// startColorRed ... finishColorAlpha and their variances, blendFuncSource/Destination, ...); a key
// left out is written as 0. The list is kKeys in Particles.cpp.
#pragma once

#include <map>
#include <string>

#include "tools/assetgen/Pack.h"

namespace assetgen {

// The texture picture drawn for a system (white or light, so the system's colours tint it).
enum class ParticleTexture { Star, Leaf, Snowflake, Confetti, Sparkle, Bubble, Drop };

struct ParticleDef {
    std::string name;  // plist file name; the texture is the same base name with .png
    ParticleTexture texture;
    int textureSize;                       // pixels, square
    std::map<std::string, double> values;  // keys of the plist format; unspecified ones are written as 0
};

// The job writing def.name and its texture picture.
void addParticle(Catalogue& c, const ParticleDef& def);

}  // namespace assetgen
