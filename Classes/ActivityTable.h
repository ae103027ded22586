// The nine activities by number (1 to 9): the scene class each one is, the screen name its
// analytics hit reports, and how it embeds its settings panel.
#pragma once

struct ActivityInfo {
    const char* sceneClass;  // registered scene class name
    const char* screenName;  // analytics screen name
    int panelZOrder;         // z-order of the settings panel in the activity's layer
    float panelX;            // panel x: panelX * POSX - I5_Width (design units)
    bool panelUsesInset;     // false: the inset is not subtracted (activity 4)
    float wideX;             // on isIphone5 frames: panel x = wideX * POSX and x scale 0.85; 0 = no such case
};

inline constexpr int kFirstActivity = 1;
inline constexpr int kLastActivity = 9;

// The row of activity n, or null when n is not 1 to 9.
const ActivityInfo* activityInfo(int n);
