// The helpers the scenes share beyond the frame (SceneFrame.h): layout at design points, the
// device-class choice of pictures, parking, hit tests in touch-began order, the invitation pulse,
// particle bursts, gated voices, the sound switches, skeletons and the wide-frame shift.
//
//     bool P2_water_random_view::init() {
//         if (!engine::Layer::init()) return false;
//         scheduleOpeningVoice(this, &P2_water_random_view::start_vocal);
//         panel_ = embedSettingPanel(2, this);
//         shiftForWideFrame(this);
//         background_ = addSprite(this, byFrame("bg1.png", "mini-game-2_i-phone.png"), design(512, 384), 0);
//         if (!isIphone5) background_->setScale(POSX, POSY);
//         ...
//         startVerticalFit();
//         return true;
//     }
//     void P2_water_random_view::touchesBegan(const std::vector<engine::Touch*>& touches) {
//         const auto p = firstTouchIn(this, touches);
//         if (!p) return;
//         if (hitTest(close_, *p)) closeToSelection(close_);
//         ...
//     }
//
// Positions in the game are design points times the layout factors: design(x, y). Parked nodes
// stay in the scene far off-screen; hitTest never picks them (nor hidden or scale-0 nodes).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Classes/SceneFrame.h"

class SettingPanel;
namespace engine {
class AudioEngine;
class ParticleSystem;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace engine

// --- layout --------------------------------------------------------------------------------------
// The point of design point (x, y) in the layer: (x * POSX, y * POSY).
engine::Vec2 design(float x, float y);

// The variant for the running device class: `wide` on the wide phone frames (isIphone5), else
// `tablet`; with a third, `phone` on the other phone frames (isIphone). Pictures and numbers alike:
//     byFrame("p1_main_bg.png", "mini-game-1-i-phone.png")    byFrame(982.0f, 1032.0f)
template <class T>
T byFrame(T tablet, T wide) {
    return isIphone5 ? wide : tablet;
}
template <class T>
T byFrame(T tablet, T wide, T phone) {
    return isIphone5 ? wide : isIphone ? phone : tablet;
}

// A new sprite of `picture` at point `at` (design(x, y)), added to parent at z-order z. Returns it
// (owned by the parent).
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z);

// Wide frames: I5_Height becomes 44 and the layer moves right by it (the activities that do so).
void shiftForWideFrame(engine::Node* layer);

// --- parking -------------------------------------------------------------------------------------
// Where the game leaves nodes it no longer needs: far off-screen, still in the scene.
inline constexpr engine::Vec2 kParked{10000, 10000};
void park(engine::Node* node);
// True for a node at least 4000 units right of and above the origin: kParked, or design(10000, 10000)
// in the small-frame mode, and never a point of any design space.
bool isParked(const engine::Node* node);

// --- touches -------------------------------------------------------------------------------------
// The first touch of an event in node's space (the one the game uses); empty when there is none.
std::optional<engine::Vec2> firstTouchIn(const engine::Node* node,
                                         const std::vector<engine::Touch*>& touches);
// Whether node's bounding box (in its parent's space, edges included) contains point. A null,
// hidden, parked or scale-0 node is never hit, so taps cannot find what the child cannot see.
bool hitTest(const engine::Node* node, engine::Vec2 point);

// --- feedback ------------------------------------------------------------------------------------
// The invitation to press a next button: scale to 0.9 * SCALE_AVG in 0.2 s and back, for ever.
engine::Action* invitePulse();
// A finished activity invites the child on: invitePulse() on the panel's next-activity button
// (nothing without a panel).
void inviteToNextActivity(SettingPanel* panel);
// A particle system from `plist` at point `at`, scale (POSX, POSY), named after the plist (so tests
// can count them), added to parent at z. Returns it (owned by the parent).
engine::ParticleSystem* addParticles(engine::Node* parent, const std::string& plist, engine::Vec2 at, int z);

// --- sound ---------------------------------------------------------------------------------------
engine::AudioEngine* audio();
// A voice behind a gate: when `gate` is open, closes it and plays file (its handle); when it is
// closed, plays nothing (0). The scene's own scheduled call-back opens the gate again.
unsigned playGated(bool& gate, const std::string& file);

// The home scene's sound switches: `music` shows musicOn / musicOff and sets the music volume to 1 / 0,
// `effect` likewise on the effects button. showSoundSwitches applies both flags as they are; the
// switch functions flip one flag and apply it.
struct SoundSwitches {
    engine::Sprite* musicButton;
    const char* musicOn;
    const char* musicOff;
    engine::Sprite* effectsButton;
    const char* effectsOn;
    const char* effectsOff;
};
void showSoundSwitches(const SoundSwitches& s);
void switchMusic(const SoundSwitches& s);
void switchEffects(const SoundSwitches& s);

// --- random --------------------------------------------------------------------------------------
// The engine's uniform 32-bit random value modulo n (0 when n <= 0), as the game draws its choices.
int randomBelow(int n);
// One of the choices, drawn with randomBelow(their number): a praise line, a try-again line.
//     audio()->playEffect(randomOf({"WOW .mp3", "VERY GOOD .mp3", "HMM LOVELY.mp3"}));
const char* randomOf(std::initializer_list<const char*> choices);

// --- skeletons -----------------------------------------------------------------------------------
// A skeleton node from NAME.json and NAME.atlas (skeleton scale 1) playing `animation` looping on
// track 0 from its setup pose, at `timeScale`. Autoreleased.
engine::SkeletonNode* makeSkeleton(const std::string& name, const std::string& animation,
                                   float timeScale = 1);
// Setup pose, track 0 cleared, `once` queued once and then `loop` looping (a new expression).
void playOnceThen(engine::SkeletonNode* node, const std::string& once, const std::string& loop);

// --- scene flow ----------------------------------------------------------------------------------
// The opening voice of an activity: on a fresh visit (isFirst false) sets isFirst and schedules
// `voice` once after `delay` seconds.
template <class T>
void scheduleOpeningVoice(T* layer, void (T::*voice)(float), float delay = 1.2f) {
    if (isFirst) return;
    isFirst = true;
    layer->scheduleOnce(voice, delay);
}
