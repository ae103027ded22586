#include <map>
#include <set>
#include <stdexcept>

#include "tools/assetgen/Pack.h"

namespace assetgen {

Catalogue buildCatalogue() {
    Catalogue c;
    // Each scene file's pictures go into atlas pages of their own. What every activity shows (the
    // shell's close button and frame, the settings panel) and what several scenes share (particles,
    // the bitmap font) make one group.
    const std::pair<const char*, void (*)(Catalogue&)> parts[] = {
        {"shell", addShell},         {"shell", addSettingPanel},  {"shell", addParticles},
        {"shell", addFonts},         {"shell", addSounds},        {"home", addHome},
        {"selection", addSelection}, {"activity1", addActivity1}, {"activity2", addActivity2},
        {"activity3", addActivity3}, {"activity4", addActivity4}, {"activity5", addActivity5},
        {"activity6", addActivity6}, {"activity7", addActivity7}, {"activity8", addActivity8},
        {"activity9", addActivity9},
    };
    for (const auto& [group, add] : parts) {
        c.setGroup(group);
        add(c);
    }
    // The small pictures of other groups each activity draws among its own: the shell's close
    // button, the settings panel's buttons and the celebration's particles everywhere, and what each
    // shows besides (activity 1's next and reset buttons serve activities 4 and 6 too).
    const std::vector<std::string> kit = {"p2_close-button.png",       "PhaseCompleteParticle.png",
                                          "Setting_menu.png",          "Setting_share.png",
                                          "Level_Screen_Previous.png", "Level_Screen_Next.png"};
    const std::pair<const char*, std::vector<std::string>> borrowed[] = {
        {"activity1", {"Bg_Snow.png", "no_done.png"}},
        {"activity2", {}},
        {"activity3", {"fontwhite.png", "Indication_Hand.png"}},
        {"activity4", {"fontwhite.png", "next.png", "reset.png"}},
        {"activity5", {"Bg_Snow.png", "no_done.png", "Indication_Hand.png", "p5_Indication_Hand.png"}},
        {"activity6", {"fontwhite.png", "next.png"}},
        {"activity7", {"no_done.png", "Indication_Hand.png", "p5_Indication_Hand.png"}},
        {"activity8", {"Bg_Snow.png"}},
        {"activity9", {"fontwhite.png", "Bg_Snow.png", "Indication_Hand.png"}},
    };
    for (const auto& [group, pictures] : borrowed) {
        c.setGroup(group);
        c.borrow(kit);
        c.borrow(pictures);
    }
    std::map<std::string, std::string> groupOf;  // output -> group
    for (const Job& job : c.jobs()) {
        for (const auto& name : job.outputs) {
            if (!groupOf.emplace(name, job.group).second) throw std::logic_error("two recipes make " + name);
        }
    }
    for (const auto& [group, pictures] : c.borrowed()) {
        for (const std::string& name : pictures) {
            auto it = groupOf.find(name);
            if (it == groupOf.end() || it->second == group)
                throw std::logic_error(group + " borrows " + name + ", which no other group makes");
        }
    }
    return c;
}

}  // namespace assetgen
