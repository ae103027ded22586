// A particle emitter node read from a particle property list.
//
// Two modes: gravity (particles leave at an angle and speed and feel gravity, radial and tangential
// acceleration) and radius (particles circle the emitter while their radius moves from start to
// end). Particles are born at the rate maxParticles / particleLifespan for `duration` seconds (-1:
// for ever), live `life` ± variance seconds, and move from their start to their end size, spin and
// colour. Every particle is drawn as one quad of the texture through Renderer::drawQuad, so a system
// is one batch.
//
// Position types: Free particles stay where they were born in the world when the emitter (or any
// ancestor) moves; Relative ones stay put in the emitter's parent when the emitter moves within it
// but follow the parent; Grouped ones move with the emitter.
//
// The node's position starts at the file's sourcePosition. A missing or malformed file, or one
// whose values have the wrong types, gives one log line and a safe system (empty and stopped for a
// file that cannot be used at all). All random draws come from engine::random*.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class PlistValue;
class Texture2D;

class ParticleSystem : public Node {
public:
    enum class Mode { Gravity, Radius };
    enum class PositionType { Free, Relative, Grouped };
    // Duration of a system that emits for ever.
    static constexpr float kDurationInfinity = -1.0f;
    // finishParticleSize meaning "the same as the start size".
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    // Upper bound on maxParticles (larger values are clamped, with a log line).
    static constexpr int kMaxParticles = 20000;

    // A system from a particle plist (looked up through FileUtils); never null. Autoreleased.
    static ParticleSystem* create(const std::string& plistFile);
    // A system from an already parsed dictionary; textures are looked up next to folder. Autoreleased.
    static ParticleSystem* createWithDictionary(const PlistValue& dict, const std::string& folder = {});
    // An empty, stopped system with room for n particles (set it up through the setters). Autoreleased.
    static ParticleSystem* createWithTotalParticles(int n);

    ParticleSystem();
    ~ParticleSystem() override;
    bool init() override;

    // --- running -------------------------------------------------------------------------------
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts afresh: removes every particle and emits again from time 0.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    // Living particles.
    int getParticleCount() const { return count_; }
    bool isFull() const { return count_ == totalParticles_; }
    // Removes the node from its parent (with cleanup) once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Advances emission and every particle by dt seconds (run every frame while in a running scene).
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // --- emission ------------------------------------------------------------------------------
    Mode getEmitterMode() const { return mode_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    // Capacity (living particles at most); clamped to 0..kMaxParticles; removes the particles beyond it.
    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int n);
    // Particles per second.
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    // Seconds of emission; kDurationInfinity for ever.
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // Life of a particle in seconds, ± variance.
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    // Birth point offset from the emitter, in node units, and its ± variance per axis.
    Vec2 getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(Vec2 offset) { sourcePosition_ = offset; }
    Vec2 getPosVar() const { return posVar_; }
    void setPosVar(Vec2 var) { posVar_ = var; }
    // Direction of travel in degrees (0 = +x, counter-clockwise), ± variance.
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }

    // --- gravity mode (units per second, per second squared) -----------------------------------
    Vec2 getGravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float var) { speedVar_ = var; }
    void setRadialAccel(float accel, float var = 0) { radialAccel_ = accel, radialAccelVar_ = var; }
    void setTangentialAccel(float accel, float var = 0) {
        tangentialAccel_ = accel, tangentialAccelVar_ = var;
    }
    // Particles face their direction of travel.
    void setRotationIsDir(bool on) { rotationIsDir_ = on; }

    // --- radius mode (units, degrees per second) ----------------------------------------------
    void setStartRadius(float radius, float var = 0) { startRadius_ = radius, startRadiusVar_ = var; }
    void setEndRadius(float radius, float var = 0) { endRadius_ = radius, endRadiusVar_ = var; }
    void setRotatePerSecond(float degrees, float var = 0) {
        rotatePerSecond_ = degrees, rotatePerSecondVar_ = var;
    }

    // --- looks -----------------------------------------------------------------------------------
    // Sizes in node units; end size kStartSizeEqualToEndSize keeps the start size.
    void setStartSize(float size, float var = 0) { startSize_ = size, startSizeVar_ = var; }
    void setEndSize(float size, float var = 0) { endSize_ = size, endSizeVar_ = var; }
    float getStartSize() const { return startSize_; }
    float getEndSize() const { return endSize_; }
    // Spin in degrees (clockwise), start and end, ± variance.
    void setStartSpin(float degrees, float var = 0) { startSpin_ = degrees, startSpinVar_ = var; }
    void setEndSpin(float degrees, float var = 0) { endSpin_ = degrees, endSpinVar_ = var; }
    // Colours (0..1 per channel) at birth and death, ± variance; particles born later use them.
    Color4F getStartColor() const { return startColor_; }
    void setStartColor(Color4F color) { startColor_ = color; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(Color4F var) { startColorVar_ = var; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColor(Color4F color) { endColor_ = color; }
    Color4F getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(Color4F var) { endColorVar_ = var; }
    // Texture of every particle (retained; null draws untextured quads).
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    // Additive when the GL blend factors are (SRC_ALPHA or ONE, ONE), normal otherwise.
    void setBlendFunc(int source, int destination);

    // Position of living particle i in world coordinates as it is drawn now (tests, tools).
    Vec2 particleWorldPosition(int index) const;

private:
    struct Particle;

    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const PlistValue& dict, const std::string& folder, const std::string& name);
    void loadTexture(const PlistValue& dict, const std::string& folder, const std::string& name);
    void emit(int n);
    void initParticle(Particle& p);
    void updateParticle(Particle& p, float dt);
    Vec2 drawPosition(const Particle& p, const AffineTransform& worldToNode,
                      const AffineTransform& parentToNode) const;
    void emitterAnchors(Vec2& world, Vec2& parent) const;

    Mode mode_ = Mode::Gravity;
    PositionType positionType_ = PositionType::Free;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    int totalParticles_ = 0;
    int count_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    float duration_ = kDurationInfinity;
    float life_ = 0, lifeVar_ = 0;
    Vec2 sourcePosition_, posVar_;
    float angle_ = 0, angleVar_ = 0;

    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    bool rotationIsDir_ = false;

    float startRadius_ = 0, startRadiusVar_ = 0;
    float endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0;
    float endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0};
    Color4F endColor_, endColorVar_{0, 0, 0, 0};

    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Normal;

    std::vector<Particle> particles_;
};

}  // namespace engine
