// Activity 6, paint by number: ten pencils carry the numbers 1 to 10, each in its own colour; the
// child picks a pencil, then taps the parts of the picture that show its number, which take the
// pencil's colour. When enough parts are painted the picture is complete: particles, a praise line
// and the next-picture button pulses. Next leads through the five pictures and back to the first;
// the global image_no keeps the picture across visits.
//
// The pictures are data in Phase6_PaintView_pictures (parts, their points, labels and numbers). A
// part's required number is its node tag, or its hit copy's tag in pictures that keep it there;
// kPainted marks a painted part.
#pragma once

#include <array>
#include <vector>

#include "Classes/SceneFrame.h"
#include "engine/base/Color.h"

class SettingPanel;
namespace engine {
class MenuItemImage;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace engine

class Phase6_PaintView : public SceneFrame<Phase6_PaintView> {
public:
    static constexpr int kPencils = 10;
    static constexpr int kPictures = 5;
    static constexpr int kNextTag = 101;
    static constexpr int kCloseTag = 102;
    static constexpr int kPainted = 500;

    bool init() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // The back key silences the effects; nothing else.
    void keyBackClicked() override;

    // The opening voice (picture 1 only).
    void start_vocal(float dt = 0);
    // The buttons' call-back: kNextTag (next picture) or kCloseTag (back to the selection).
    void menu_Action(engine::Node* button);
    // A praise line, at most one per 1.5 s.
    void correct_appri_sound(float dt = 0);
    // The one-shot locks lifted again: praise, the pencil's number voice, choosing a pencil.
    void correct_sound_call(float dt = 0);
    void pencil_sound_call(float dt = 0);
    void pencile_touch_call(float dt = 0);

    // --- state, for the host's tools and the tests (pointers are weak) -------------------------
    int getSelectedNumber() const { return selected_no; }
    // Parts painted in picture n (1 to 5) during this visit; 0 outside.
    int getPaintedCount(int n) const { return n >= 1 && n <= kPictures ? painted_count[n - 1] : 0; }
    engine::Color3B getPencilColor(int k) const {
        return k >= 1 && k <= kPencils ? pencil_colors[k] : engine::Color3B{};
    }
    bool isPencilTouchOn() const { return pencil_touch_ok; }
    bool isPencilSoundOn() const { return pencil_sound_ok; }
    bool isPraiseOn() const { return praise_ok; }
    bool isNextOn() const { return next_ok; }
    // The picture this layer shows (1 to 5) and its part count.
    int getPicture() const { return picture_; }
    int getPartCount() const { return static_cast<int>(parts_.size()) - 1; }
    // Pencil k (1 to 10), part i (1 to N) and its hit copy (pictures 2 and 4); null outside.
    engine::Sprite* getPencil(int k) const { return k >= 1 && k <= kPencils ? pencils_[k] : nullptr; }
    engine::Sprite* getPart(int i) const;
    engine::Sprite* getHitCopy(int i) const;
    // The node that keeps part i's number (the part, or its copy in picture 2).
    engine::Node* getNumberHolder(int i) const;
    engine::MenuItemImage* getNextButton() const { return next_; }
    engine::MenuItemImage* getCloseButton() const { return close_; }
    engine::ParticleSystem* getParticles() const { return particles_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getFrame() const { return frame_; }
    engine::Sprite* getPaper() const { return paper_; }
    engine::Sprite* getTray() const { return tray_; }
    SettingPanel* getSettingPanel() const { return panel_; }

private:
    void buildBackdrop();
    void buildButtons();
    void buildPencils();
    void buildPicture();
    void choosePencil(int k);
    // Paints what the point and the chosen number select; true when picture 1's one paint is done.
    bool paint(engine::Vec2 point);
    void complete();

    std::array<engine::Color3B, kPencils + 1> pencil_colors{};
    int selected_no = 0;
    std::array<int, kPictures> painted_count{};
    bool pencil_touch_ok = true;
    bool pencil_sound_ok = true;
    bool praise_ok = true;
    bool next_ok = true;
    int picture_ = 1;
    engine::Vec2 touchPoint_;

    std::array<engine::Sprite*, kPencils + 1> pencils_{};
    std::vector<engine::Sprite*> parts_;   // [0] unused
    std::vector<engine::Sprite*> copies_;  // [0] unused; null in pictures without copies
    engine::MenuItemImage* next_ = nullptr;
    engine::MenuItemImage* close_ = nullptr;
    engine::ParticleSystem* particles_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* paper_ = nullptr;
    engine::Sprite* tray_ = nullptr;
    SettingPanel* panel_ = nullptr;
};
