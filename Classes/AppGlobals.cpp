/*
 * Defines the shared globals with their start values and puts them back on request. Scalars,
 * pointers and the two atomics have their start value written twice, in the definition and in
 * resetGlobals(), so a change has to be made in both. The paint-by-number tables take both copies
 * from one macro each, so these cannot drift apart.
 */
#include "Classes/AppGlobals.h"

#include <algorithm>
#include <cstddef>

namespace {
// N is deduced from both arguments, so a table and an initial list of different lengths do not
// compile. The macros expand to braced lists, which bind to initial as temporary arrays.
template <std::size_t N>
void restore(int (&table)[N], const int (&initial)[N]) {
    std::copy(initial, initial + N, table);
}
}  // namespace

engine::Size My_ScreenSize(0, 0);
bool isIphone = false;
bool isIphone5 = false;
int I5_Width = 0;
int I5_Height = 0;
std::atomic<float> ScalePixels(100.0f);
std::atomic<bool> IsScaleWithAnimation(false);

int effect = 1;
int music = 1;
int LanguageID = 10;

int Level_count = 1;
int runningView = 0;
bool isFirst = false;
int stepNo = 1;
int animal = 1;
int image_no = 1;
bool ishorzontal = true;
SettingPanel* setting_p1 = nullptr;
SettingPanel* setting_p2 = nullptr;
SettingPanel* setting_p3 = nullptr;
SettingPanel* setting_p4 = nullptr;
SettingPanel* setting_p5 = nullptr;
SettingPanel* setting_p6 = nullptr;
SettingPanel* Setting_p7 = nullptr;
SettingPanel* setting_p8 = nullptr;
SettingPanel* setting_p9 = nullptr;

int cnt = 0, check_point = 0, white_dot = 0;
bool boll_touch = false;
int targetcheck = 0;
int difx = 0, dify = 0;
engine::Node* p5_img = nullptr;

// Initial contents of the paint-by-number tables (element 0 is never shown).
#define PICTURE_ANIMAL_1 \
    { 0, 7, 9, 4, 6, 5, 9, 9, 9 }
#define PICTURE_ANIMAL_2                                                                                     \
    {                                                                                                        \
        0, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, \
            10, 10, 10, 10, 10                                                                               \
    }
#define PICTURE_ANIMAL_3 \
    { 0, 1, 1, 1, 1, 2, 2, 2 }
#define PICTURE_ANIMAL_4 \
    { 0, 1, 1, 1, 2, 2, 2, 3, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10 }
#define PICTURE_ANIMAL_5 \
    { 0, 1, 1, 1, 1, 1, 2, 2, 5, 5, 5, 6, 6, 7 }

// A new length has to be changed in three places: the macro's list, the size here and the extern
// declaration in the header.
int picture_animal[9] = PICTURE_ANIMAL_1;
int picture_animal2[33] = PICTURE_ANIMAL_2;
int picture_animal3[8] = PICTURE_ANIMAL_3;
int picture_animal4[26] = PICTURE_ANIMAL_4;
int picture_animal5[14] = PICTURE_ANIMAL_5;
engine::ParticleSystem* particle1 = nullptr;
int GrowLevel = 0;

void resetGlobals() {
    My_ScreenSize = engine::Size(0, 0);
    isIphone = isIphone5 = false;
    I5_Width = I5_Height = 0;
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    effect = music = 1;
    LanguageID = 10;
    Level_count = 1;
    runningView = 0;
    isFirst = false;
    stepNo = animal = image_no = 1;
    ishorzontal = true;
    // The panels are only forgotten here, not destroyed: their layers own them. The same goes for
    // p5_img and particle1 below.
    setting_p1 = setting_p2 = setting_p3 = setting_p4 = setting_p5 = nullptr;
    setting_p6 = Setting_p7 = setting_p8 = setting_p9 = nullptr;
    cnt = check_point = white_dot = 0;
    boll_touch = false;
    targetcheck = 0;
    difx = dify = 0;
    p5_img = nullptr;
    restore(picture_animal, PICTURE_ANIMAL_1);
    restore(picture_animal2, PICTURE_ANIMAL_2);
    restore(picture_animal3, PICTURE_ANIMAL_3);
    restore(picture_animal4, PICTURE_ANIMAL_4);
    restore(picture_animal5, PICTURE_ANIMAL_5);
    particle1 = nullptr;
    GrowLevel = 0;
}
