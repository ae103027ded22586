/*
 * Emits, ages and draws particles, with settings taken from a particle dictionary or from setters.
 * Live particles fill the front of a fixed pool, particles_[0, count_), which the update, draw and
 * query code share. init() turns on the per-frame update; each update() may emit new particles,
 * then moves or removes the live ones, and draw() turns each into one textured quad. A particle
 * keeps its offset from the emitter apart from the emitter's origin at birth, and the position
 * type decides how drawing joins the two. Loading sets the pool size before the emission rate,
 * which is derived from it.
 */
#include "engine/scene/ParticleSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Base64.h"
#include "engine/data/Inflate.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The delta fields are rates per second, fixed at birth so that each value runs from its start to
// its end over the lifetime. Slots are reused: initParticle fills only the fields of the current
// mode, and the other mode's fields keep whatever an earlier particle left there.
struct ParticleSystem::Particle {
    Vec2 pos;       // offset from the emitter origin, node units
    Vec2 startPos;  // emitter origin at birth: world (free) or parent (relative) coordinates
    Color4F color;
    Color4F deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // gravity mode
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kGlOne = 1;
constexpr int kGlSrcAlpha = 770;
constexpr int kGlOneMinusSrcAlpha = 771;

float clamp01(float v) {
    return v >= 0 ? (v <= 1 ? v : 1) : 0;
}  // NaN gives 0

uint8_t toByte(float v) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128. Values
    // outside 0..1 are clamped first, so the cast cannot overflow.
    return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

// Each channel gets its own random offset, so the hue can shift as well as the brightness. The sum
// is clamped: base 0.9 with variance 0.2 lands between 0.7 and 1.
Color4F varied(Color4F base, Color4F var) {
    return {clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
            clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1())};
}

// Reads the numbers of a particle dictionary and remembers the keys that do not hold one.
struct KeyReader {
    // Held by reference, so the dictionary must outlive the reader.
    const PlistValue& dict;
    std::vector<std::string> bad;

    // A missing key gives the default silently. A key that is present but not a finite number, or
    // beyond 3.0e38 in magnitude, also gives the default but is noted in bad. The limit lies below
    // the largest float, so the narrowing cast stays in range.
    float number(const char* key, float def = 0) {
        const PlistValue* value = dict.find(key);
        if (!value) return def;
        double number = value->asDouble(std::nan(""));
        if (!value->isNumber() || !std::isfinite(number) || std::fabs(number) > 3.0e38) {
            bad.emplace_back(key);
            return def;
        }
        return static_cast<float>(number);
    }
    // The prefix is completed per channel, so "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. Each channel falls back to its own default.
    Color4F color(const std::string& prefix, Color4F def) {
        return {number((prefix + "Red").c_str(), def.r), number((prefix + "Green").c_str(), def.g),
                number((prefix + "Blue").c_str(), def.b), number((prefix + "Alpha").c_str(), def.a)};
    }
};

// Decodes textureImageData: base64 of a gzip (or zlib) compressed picture, or of the picture itself.
Texture2D* decodeEmbeddedTexture(const PlistValue& value, std::string& error) {
    // On failure the function returns null with the reason in error; the caller logs it together
    // with the system's name.
    std::vector<uint8_t> bytes;
    if (value.type() == PlistValue::Type::Data) {
        bytes = value.data();
    } else {
        auto decoded = base64Decode(value.string());
        if (!decoded) {
            error = "textureImageData is not base64";
            return nullptr;
        }
        bytes = std::move(*decoded);
    }
    if (bytes.empty()) {
        error = "textureImageData is empty";
        return nullptr;
    }
    // Bytes that do not inflate are kept as they are and tried as a plain picture.
    if (auto inflated = inflateData(bytes.data(), bytes.size())) bytes = std::move(*inflated);
    // The stream reads straight from bytes without copying, so bytes must stay alive and unchanged
    // until the picture is loaded. The 1 passed to IMG_Load_RW makes it close the stream, on
    // failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        error = std::string("textureImageData is no picture (") + IMG_GetError() + ")";
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithSurface(surface);
    if (!texture) error = "textureImageData cannot be converted";
    return texture;
}

// "fx/fire.plist" gives "fx"; a name without a slash gives an empty string, which loadTexture
// treats as no folder.
std::string folderOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

}  // namespace

// --- creation --------------------------------------------------------------------------------------

ParticleSystem::ParticleSystem() = default;
// Defaulted here because destroying the pool needs the complete Particle type, which is defined
// above.
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::init() {
    scheduleUpdate();
    return true;
}

// A file that cannot be used does not make this null: the result of initWithFile is ignored and
// the caller gets a system without the file's settings. Null comes only from createNode.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = createNode<ParticleSystem>();
    if (system) system->initWithFile(plistFile);
    return system;
}

ParticleSystem* ParticleSystem::createWithDictionary(const PlistValue& dict, const std::string& folder) {
    auto* system = createNode<ParticleSystem>();
    if (system) system->initWithDictionary(dict, folder, "particle dictionary");
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int n) {
    auto* system = createNode<ParticleSystem>();
    if (system) system->setTotalParticles(n);
    return system;
}

// The file's folder is passed on so that a texture named in the dictionary is looked for beside it
// first.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string error;
    PlistValue dict = plist::parseFile(plistFile, &error);
    if (!error.empty()) {
        log("particles: \"%s\" cannot be used, the system stays empty", plistFile.c_str());
        return false;
    }
    return initWithDictionary(dict, folderOf(plistFile), plistFile);
}

// Fails before changing anything when dict is not a dictionary. Otherwise nearly every setting is
// overwritten, and an absent key resets its field to the default; rotationIsDir_ alone keeps its
// old value. Loading into a used system does not restart it: elapsed_ and the live particles that
// still fit stay until resetSystem().
bool ParticleSystem::initWithDictionary(const PlistValue& dict, const std::string& folder,
                                        const std::string& name) {
    if (!dict.isDict()) {
        log("particles: \"%s\" is not a particle dictionary, the system stays empty", name.c_str());
        return false;
    }
    KeyReader read{dict, {}};

    float maxParticles = read.number("maxParticles");
    if (maxParticles > kMaxParticles)
        log("particles: \"%s\": maxParticles %g clamped to %d", name.c_str(), maxParticles, kMaxParticles);
    // Clamped as a float before the cast, because converting an out-of-range float to int is
    // undefined.
    setTotalParticles(static_cast<int>(std::clamp(maxParticles, 0.0f, static_cast<float>(kMaxParticles))));
    angle_ = read.number("angle");
    angleVar_ = read.number("angleVariance");
    duration_ = read.number("duration", kDurationInfinity);
    setBlendFunc(static_cast<int>(std::clamp(read.number("blendFuncSource", kGlOne), -1.0f, 65535.0f)),
                 static_cast<int>(
                     std::clamp(read.number("blendFuncDestination", kGlOneMinusSrcAlpha), -1.0f, 65535.0f)));

    startColor_ = read.color("startColor", {1, 1, 1, 1});
    startColorVar_ = read.color("startColorVariance", {0, 0, 0, 0});
    endColor_ = read.color("finishColor", {1, 1, 1, 1});
    endColorVar_ = read.color("finishColorVariance", {0, 0, 0, 0});

    startSize_ = read.number("startParticleSize");
    startSizeVar_ = read.number("startParticleSizeVariance");
    // Without this key the size stays constant: initParticle compares endSize_ with this marker
    // and then uses no size change.
    endSize_ = read.number("finishParticleSize", kStartSizeEqualToEndSize);
    endSizeVar_ = read.number("finishParticleSizeVariance");

    // The source position moves the node itself and does not touch sourcePosition_, the offset
    // used at birth. A position set before loading is therefore lost, even if the keys are absent,
    // as they default to 0.
    setPosition(read.number("sourcePositionx"), read.number("sourcePositiony"));
    posVar_ = {read.number("sourcePositionVariancex"), read.number("sourcePositionVariancey")};

    startSpin_ = read.number("rotationStart");
    startSpinVar_ = read.number("rotationStartVariance");
    endSpin_ = read.number("rotationEnd");
    endSpinVar_ = read.number("rotationEndVariance");

    float type = read.number("emitterType");
    // Any value other than exactly 1 selects gravity mode; values other than 0 and 1 are also
    // reported below.
    mode_ = type == 1 ? Mode::Radius : Mode::Gravity;
    if (type != 0 && type != 1) read.bad.emplace_back("emitterType");

    gravity_ = {read.number("gravityx"), read.number("gravityy")};
    speed_ = read.number("speed");
    speedVar_ = read.number("speedVariance");
    radialAccel_ = read.number("radialAcceleration");
    // Two spellings are accepted. The longer one is read first and serves as the default of the
    // shorter, so the shorter wins when both are present.
    radialAccelVar_ = read.number("radialAccelVariance", read.number("radialAccelerationVariance"));
    tangentialAccel_ = read.number("tangentialAcceleration");
    tangentialAccelVar_ =
        read.number("tangentialAccelVariance", read.number("tangentialAccelerationVariance"));
    if (const PlistValue* dir = dict.find("rotationIsDir")) rotationIsDir_ = dir->asBool();

    startRadius_ = read.number("maxRadius");
    startRadiusVar_ = read.number("maxRadiusVariance");
    endRadius_ = read.number("minRadius");
    endRadiusVar_ = read.number("minRadiusVariance");
    rotatePerSecond_ = read.number("rotatePerSecond");
    rotatePerSecondVar_ = read.number("rotatePerSecondVariance");

    life_ = std::max(0.0f, read.number("particleLifespan"));
    lifeVar_ = read.number("particleLifespanVariance");
    // The rate at which births balance deaths with a full pool: 200 particles living 4 s give 50
    // per second. A lifespan of 0 gives rate 0, and update() then emits nothing.
    // setTotalParticles() does not recompute this.
    emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0.0f;

    if (!read.bad.empty()) {
        std::string keys;
        for (const auto& key : read.bad) keys += (keys.empty() ? "" : ", ") + key;
        log("particles: \"%s\": wrong values for %s (defaults used)", name.c_str(), keys.c_str());
    }
    loadTexture(dict, folder, name);
    active_ = true;
    return true;
}

void ParticleSystem::loadTexture(const PlistValue& dict, const std::string& folder, const std::string& name) {
    std::string file = dict.stringForKey("textureFileName");
    const PlistValue* data = dict.find("textureImageData");
    bool hasData = data && (!data->string().empty() || !data->data().empty());
    Texture2D* texture = nullptr;
    auto& files = FileUtils::instance();
    // The file is looked up beside the dictionary first ("fx" and "spark.png" give
    // "fx/spark.png"), then by its name as given. Checking with findFile before addImage keeps a
    // missing file from producing the placeholder before the embedded picture has been tried.
    if (!file.empty()) {
        std::string local = folder.empty() ? file : folder + "/" + file;
        if (!files.findFile(local).empty()) {
            texture = TextureCache::getInstance().addImage(local);
        } else if (!files.findFile(file).empty()) {
            texture = TextureCache::getInstance().addImage(file);
        }
    }
    if (!texture && hasData) {
        std::string error;
        texture = decodeEmbeddedTexture(*data, error);
        if (!texture) log("particles: \"%s\": %s", name.c_str(), error.c_str());
    }
    // Nothing usable: the cache reports the missing file and hands out its placeholder.
    if (!texture && !file.empty()) texture = TextureCache::getInstance().addImage(file);
    if (!texture && hasData) texture = TextureCache::getInstance().placeholder();
    setTexture(texture);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void ParticleSystem::setBlendFunc(int source, int destination) {
    // Only destination ONE with source SRC_ALPHA or ONE counts as additive; every other pair,
    // including the dictionary defaults, becomes normal blending.
    bool additive = destination == kGlOne && (source == kGlSrcAlpha || source == kGlOne);
    blend_ = additive ? BlendMode::Additive : BlendMode::Normal;
}

void ParticleSystem::setTotalParticles(int n) {
    totalParticles_ = std::clamp(n, 0, kMaxParticles);
    particles_.resize(static_cast<size_t>(totalParticles_));
    // Shrinking the pool drops the live particles past the new end, so count_ never exceeds the
    // pool size.
    count_ = std::min(count_, totalParticles_);
}

// --- running ---------------------------------------------------------------------------------------

void ParticleSystem::stopSystem() {
    // Only emission ends here. Particles already alive keep moving and fading in update() until
    // their time runs out.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Setting the count to 0 discards all live particles at once; their slots are overwritten by
    // later births.
    count_ = 0;
}

void ParticleSystem::emitterAnchors(Vec2& world, Vec2& parent) const {
    // Only the anchor that the position type needs is computed. Grouped particles need neither,
    // since they move with the node.
    world = positionType_ == PositionType::Free ? nodeToWorldTransform().apply({0, 0}) : Vec2();
    parent = positionType_ == PositionType::Relative ? nodeToParentTransform().apply({0, 0}) : Vec2();
}

void ParticleSystem::emit(int n) {
    if (n <= 0) return;
    Vec2 world, parent;
    emitterAnchors(world, parent);
    Vec2 anchor = positionType_ == PositionType::Free ? world : parent;
    // Requests beyond the free slots are dropped. All particles of one call share the same anchor,
    // which is taken once before the loop.
    for (int i = 0; i < n && count_ < totalParticles_; ++i) {
        Particle& p = particles_[static_cast<size_t>(count_++)];
        initParticle(p);
        p.startPos = anchor;
    }
}

void ParticleSystem::initParticle(Particle& p) {
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    // A lifetime of 0 would divide by zero; with rates of 0 instead, the particle is simply
    // removed at its next update.
    float inverseLife = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.pos = {sourcePosition_.x + posVar_.x * randomMinus1To1(),
             sourcePosition_.y + posVar_.y * randomMinus1To1()};

    Color4F start = varied(startColor_, startColorVar_);
    Color4F end = varied(endColor_, endColorVar_);
    p.color = start;
    // Alpha going from 1 to 0 over 2 s gives -0.5 per second.
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                    (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};

    float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    if (endSize_ == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * inverseLife;
    }

    float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;

    float angle = (angle_ + angleVar_ * randomMinus1To1()) * kDegToRad;
    if (mode_ == Mode::Gravity) {
        float speed = speed_ + speedVar_ * randomMinus1To1();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
        // atan2 measures counter-clockwise while rotation is clockwise, hence the minus: a
        // particle heading straight up gets -90, which turns its right edge upwards. This is set
        // at birth only, and deltaRotation still applies afterwards.
        if (rotationIsDir_) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        float startRadius = startRadius_ + startRadiusVar_ * randomMinus1To1();
        float endRadius = endRadius_ + endRadiusVar_ * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inverseLife;
        p.angle = angle;
        // Despite its name the field holds radians per second, matching p.angle, which is in
        // radians too.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1()) * kDegToRad;
    }
}

void ParticleSystem::updateParticle(Particle& p, float dt) {
    if (mode_ == Mode::Gravity) {
        Vec2 radial;
        if (p.pos.x != 0 || p.pos.y != 0) {
            float length = p.pos.length();
            // Directly at the origin there is no outward direction, so radial stays zero and only
            // gravity acts. The second test covers offsets so tiny that their computed length is
            // 0.
            if (length > 0) radial = p.pos / length;
        }
        // The outward direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        // Velocity changes before position, so the new velocity already moves the particle in this
        // step.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius, replacing the birth offset at the first
        // step. The negated terms put it on the opposite side: angle 0 with radius 100 gives
        // (-100, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // The negated comparison also rejects NaN. A zero step is allowed.
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    if (active_ && emissionRate_ > 0) {
        float rate = 1.0f / emissionRate_;
        // Time is not saved up while the pool is full, which would otherwise cause a burst once
        // slots become free.
        if (count_ < totalParticles_) emitCounter_ += dt;
        int n = 0;
        // Whole intervals become births and the remainder carries over: at 50 per second the
        // interval is 0.02 s, so a 0.05 s step emits 2 and leaves 0.01 s.
        while (count_ + n < totalParticles_ && emitCounter_ > rate) {
            ++n;
            emitCounter_ -= rate;
        }
        emit(n);
        elapsed_ += dt;
        // Tested after emission, so the step that passes the duration still emits its particles.
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            updateParticle(p, dt);
            ++i;
        } else {
            // The last live particle fills the gap and i does not advance, so the moved one is
            // aged in this same pass. With 3 alive and slot 0 expiring, slot 2 is copied to slot 0
            // and count_ becomes 2. Slot order is therefore not birth order.
            p = particles_[static_cast<size_t>(--count_)];
        }
    }
    if (autoRemoveOnFinish_ && !active_ && count_ == 0 && getParent()) {
        // Keep this alive until the end of the frame: the parent may hold the last reference.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

// --- drawing ---------------------------------------------------------------------------------------

Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& worldToNode,
                                  const AffineTransform& parentToNode) const {
    // Gives the centre in the node's current space. Mapping the birth origin back through the
    // present transform pins it in place: born with the emitter at x = 100 and drawn with it at
    // 130, unscaled, the origin becomes -30 and still lands at 100. The offset p.pos does follow
    // the node's current scale and rotation.
    switch (positionType_) {
        case PositionType::Free:
            return p.pos + worldToNode.apply(p.startPos);
        case PositionType::Relative:
            return p.pos + parentToNode.apply(p.startPos);
        case PositionType::Grouped:
            break;
    }
    return p.pos;
}

// The index is a slot among the live particles, not a lasting identity, because removals in
// update() move particles between slots. An index out of range gives a default Vec2.
Vec2 ParticleSystem::particleWorldPosition(int index) const {
    if (index < 0 || index >= count_) return {};
    AffineTransform toWorld = nodeToWorldTransform();
    Vec2 local =
        drawPosition(particles_[static_cast<size_t>(index)], toWorld.inverse(), parentToNodeTransform());
    return toWorld.apply(local);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (count_ == 0) return;
    // The transform that the position type does not use stays at its default; drawPosition never
    // reads it.
    AffineTransform worldToNode, parentToNode;
    if (positionType_ == PositionType::Free) worldToNode = nodeToWorld.inverse();
    if (positionType_ == PositionType::Relative) parentToNode = parentToNodeTransform();
    Texture2D* texture = texture_.get();
    Vertex quad[4];
    // Corners run bottom-left, bottom-right, top-right, top-left. The bottom ones take v = 1
    // because v grows downwards in the picture.
    quad[0].uv = {0, 1};
    quad[1].uv = {1, 1};
    quad[2].uv = {1, 0};
    quad[3].uv = {0, 0};
    // The node's displayed colour and opacity tint every particle (fading the node fades them).
    const Color3B tint = getDisplayedColor();
    const float alpha = getDisplayedOpacity() / 255.0f;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        // Skips particles that have shrunk to nothing, and a NaN size as well.
        if (!(p.size > 0)) continue;
        Vec2 centre = drawPosition(p, worldToNode, parentToNode);
        float half = p.size * 0.5f;
        // Corner offsets rotated clockwise by the particle's spin.
        float c = 1, s = 0;
        if (p.rotation != 0) {
            float radians = p.rotation * kDegToRad;
            c = std::cos(radians);
            s = std::sin(radians);
        }
        // With a rotation of 90, c is 0 and s is 1, so right becomes (0, -half): the right edge
        // turns to the bottom.
        Vec2 right(half * c, -half * s);  // rotated (half, 0)
        Vec2 up(half * s, half * c);      // rotated (0, half)
        // Particle colours are not clamped while they age, so toByte does it here. A red of 1
        // under a tint of 128 comes out as 128.
        Color4B color(toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                      toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * alpha));
        quad[0].pos = nodeToWorld.apply(centre - right - up);
        quad[1].pos = nodeToWorld.apply(centre + right - up);
        quad[2].pos = nodeToWorld.apply(centre + right + up);
        quad[3].pos = nodeToWorld.apply(centre - right + up);
        for (Vertex& v : quad) v.color = color;
        renderer.drawQuad(texture, blend_, quad);
    }
}

}  // namespace engine
