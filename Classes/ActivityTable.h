// The nine activities by number (1 to 9): the scene class each one is, the screen name its
// analytics hit reports, how it embeds its settings panel and where the panel differs per activity.
#pragma once

#include <string>

struct ActivityInfo {
    const char* sceneClass;  // registered scene class name
    const char* screenName;  // analytics screen name
    int panelZOrder;         // z-order of the settings panel in the activity's layer
    float panelX;            // panel x: panelX * POSX - I5_Width (design units)
    bool panelUsesInset;     // false: the inset is not subtracted (activity 4)
    float wideX;             // on isIphone5 frames: panel x = wideX * POSX and x scale 0.85; 0 = no such case
    bool previousUnderMenu;  // the panel's previous button sits below its menu button (activities 3, 4)
    float nextX;             // x of the panel's next button (design units; 1275 on isIphone5 frames)
    // While runningView holds this activity's number, the panel's menu button leaves to the
    // selection at once, without a transition, and sets runningView to 100 (activity 4).
    bool menuLeavesAtOnce;
};

inline constexpr int kFirstActivity = 1;
inline constexpr int kLastActivity = 9;

// The row of activity n, or null when n is not 1 to 9.
const ActivityInfo* activityInfo(int n);
// The number (1 to 9) of the activity whose scene class is `sceneClass`, or 0 when it is none.
int activityNumber(const std::string& sceneClass);
