// The frame every scene of the game follows, written once.
//
//     class LevelScreen : public SceneFrame<LevelScreen> {
//     public:
//         bool init() override;        // ends with startVerticalFit(); return true;
//     };
//     REGISTER_SCENE(LevelScreen)      // in LevelScreen.cpp
//
// SceneFrame<T> gives T the static create() (a new T, null when init fails) and scene() (a new
// scene holding a new T), the vertical fit for the host's banner strip (ScaleMyView_Init once,
// ScaleMyView every frame) and a few shared helpers. Leave T's default constructor implicit: create()
// value-initialises the object, so fields without initialisers start at zero.
//
// Layout: positions are written for a 1024 x 768 design space and multiplied by POSX / POSY; scales
// by SCALE_AVG. The factors follow My_ScreenSize, so they are 1 except in the small-frame mode.
#pragma once

#include <string>
#include <typeinfo>

#include "Classes/AppGlobals.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class ActionInterval;
class Node;
}  // namespace engine

// --- layout factors ------------------------------------------------------------------------------
// W / (W < H ? 768 : 1024) with W x H = My_ScreenSize.
float layoutPosX();
// H / (W > H ? 768 : 1024).
float layoutPosY();
// (POSX + POSY) / 2.
float layoutScaleAvg();

#define POSX (layoutPosX())
#define POSY (layoutPosY())
#define SCALE_AVG (layoutScaleAvg())

// --- vertical fit --------------------------------------------------------------------------------
// How a layer makes room for the host's banner strip at the bottom of the screen.
enum class VerticalFit {
    // Window-sized layer, anchor at the middle of its top edge: shrinks towards the top edge.
    TopEdge,
    // Layer of content size 0 x 0 (the seesaw activity): shrinks towards its bottom edge and is
    // lifted 70 design units while the share is below 99 %.
    BottomLift,
};

// Applies ScalePixels to the layer at once and clears IsScaleWithAnimation.
void applyVerticalFit(engine::Node* layer, VerticalFit fit);
// When IsScaleWithAnimation is set: clears it and animates the layer to ScalePixels in 0.5 s.
void animateVerticalFit(engine::Node* layer, VerticalFit fit);

// --- shared feedback and navigation --------------------------------------------------------------
// The press pulse: scale to factor * SCALE_AVG in `seconds`, then back to SCALE_AVG in `seconds`.
// Other factors give the scenes' other pulses (1.3 and 0.2 s: praise; SceneKit.h's invitePulse()
// repeats 0.9 and 0.2 s for ever).
engine::ActionInterval* pressPulse(float factor = 0.9f, float seconds = 0.1f);
// The same with x and y scaled apart: to factor * (POSX, POSY) and back to (POSX, POSY).
engine::ActionInterval* pressPulseXY(float factor = 0.9f, float seconds = 0.1f);
// Runs pressPulse() on node and plays sound (none when null).
void runPressPulse(engine::Node* node, const char* sound = "Other button.mp3");

// The close button of an activity: stops all sound effects, plays "Other button.mp3", runs
// pressPulseXY() on the button and goes to the selection scene ("LevelScreen") through the round
// fade of `seconds` in `color` (0 seconds: at once). Activities 3 and 4 enter the small-frame mode
// before they call it.
void closeToSelection(engine::Node* button, float seconds = 1.5f,
                      engine::Color3B color = engine::Color3B{255, 0, 0});

// True while a scene change is under way (a transition runs): the outgoing scene still runs its
// timers then, and the change that started the transition is the one made. (Within one frame, before
// a change starts, the last call wins, as the director has it.)
bool sceneChangeUnderWay();

// Replaces the running scene: through the round-fade transition when seconds > 0, else at once.
// Null (a scene that failed to build) is logged and ignored; so is a change asked for while another
// is under way (a timer of a scene the child has just left cannot take the child back).
void replaceScene(engine::Scene* next, float seconds = 1.5f,
                  engine::Color3B color = engine::Color3B{0, 0, 0});
// Same for a scene class by its registered name; logs "<name> is not available" when unknown.
// The scene is not built while another change is under way.
bool replaceSceneByName(const std::string& className, float seconds = 1.5f,
                        engine::Color3B color = engine::Color3B{0, 0, 0});

// Chooses the pictures a scene of the class `sceneClass` is built from: an activity draws the
// shell's shared pictures (close button, panel buttons, hands, particles, the bitmap font) from the
// copies on its own atlas pages, so they batch with its art; other scenes draw the shell's.
void choosePictureGroup(const std::type_info& sceneClass);

// --- the scene class template --------------------------------------------------------------------
template <class T, VerticalFit Fit = VerticalFit::TopEdge, class Base = engine::Layer>
class SceneFrame : public Base {
public:
    // A new T (autoreleased) after a successful init(), or null.
    static T* create() { return engine::createNode<T>(); }

    // A new autoreleased scene with a new T as its only child (no child when T failed to build),
    // built from T's pictures (choosePictureGroup).
    static engine::Scene* scene() {
        choosePictureGroup(typeid(T));
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = T::create()) scene->addChild(layer);
        return scene;
    }

    // A fresh T replaces the running scene (a new game, the next level), through replaceScene; nothing
    // is built while another scene change is under way.
    static void restart(float seconds, engine::Color3B color = engine::Color3B{0, 0, 0}) {
        if (!sceneChangeUnderWay()) replaceScene(scene(), seconds, color);
    }

    // Immediate vertical fit; called once at the end of init (by startVerticalFit).
    void ScaleMyView_Init() { applyVerticalFit(this, Fit); }
    // Animated vertical fit; runs every frame (scheduled by startVerticalFit).
    void ScaleMyView(float = 0) { animateVerticalFit(this, Fit); }

protected:
    // The last step of every scene's init: ScaleMyView_Init, then ScaleMyView every frame.
    void startVerticalFit() {
        ScaleMyView_Init();
        this->schedule(&SceneFrame::ScaleMyView, 0.0f);
    }
};
