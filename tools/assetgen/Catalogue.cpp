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
    std::set<std::string> seen;
    for (const Job& job : c.jobs()) {
        for (const auto& name : job.outputs) {
            if (!seen.insert(name).second) throw std::logic_error("two recipes make " + name);
        }
    }
    return c;
}

}  // namespace assetgen
