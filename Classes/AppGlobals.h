// The process-wide state every scene shares: display and device class, sound and language,
// navigation and progress, and the values private to single activities.
//
// Everything here is touched on the game thread only, except ScalePixels and IsScaleWithAnimation,
// which the host's banner callback writes from its own thread (hence atomic).
#pragma once

#include <atomic>

#include "engine/base/Geometry.h"

class SettingPanel;
namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// --- display and device class --------------------------------------------------------------------
extern engine::Size My_ScreenSize;  // design space of the layout formulas: 1024 x 768, 480 x 320 small-frame
extern bool isIphone;               // frame 480 x 320 or 960 x 640
extern bool isIphone5;              // one of the wide frames
extern int I5_Width;                // horizontal inset of the wide frames (design units)
extern int I5_Height;               // inset set by activities 1, 2 and 7 on wide frames
extern std::atomic<float> ScalePixels;          // scene height in percent of the screen height
extern std::atomic<bool> IsScaleWithAnimation;  // a new ScalePixels waits to be animated to

// --- sound and language --------------------------------------------------------------------------
extern int effect;      // effects and voices on (1) / off (0)
extern int music;       // background music on (1) / off (0)
extern int LanguageID;  // picks the home scene's title picture

// --- navigation and progress ---------------------------------------------------------------------
extern int Level_count;  // activity 1..9 shown on the selection page / running
extern int runningView;
extern bool isFirst;
extern int stepNo;
extern int animal;
extern int image_no;
extern bool ishorzontal;
// Settings panel of each activity (not owned; the activity's layer owns it). Note Setting_p7.
extern SettingPanel* setting_p1;
extern SettingPanel* setting_p2;
extern SettingPanel* setting_p3;
extern SettingPanel* setting_p4;
extern SettingPanel* setting_p5;
extern SettingPanel* setting_p6;
extern SettingPanel* Setting_p7;
extern SettingPanel* setting_p8;
extern SettingPanel* setting_p9;

// --- private to one activity ---------------------------------------------------------------------
extern int cnt, check_point, white_dot;  // number tracing
extern bool boll_touch;                  // number tracing
extern int targetcheck;                  // spot the numbers
extern int difx, dify;                   // feed the whale
extern engine::Node* p5_img;             // feed the whale
extern int picture_animal[9];            // paint by number, pictures 1..5
extern int picture_animal2[33];
extern int picture_animal3[8];
extern int picture_animal4[26];
extern int picture_animal5[14];
extern engine::ParticleSystem* particle1;  // food onto shadows
extern int GrowLevel;                      // ice skating

// Puts every global back to its process-start value (tests, and a host that restarts the game).
void resetGlobals();
