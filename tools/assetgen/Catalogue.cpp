#include <set>
#include <stdexcept>

#include "tools/assetgen/Pack.h"

namespace assetgen {

Catalogue buildCatalogue() {
    Catalogue c;
    addShell(c);
    addHome(c);
    addSelection(c);
    addActivity1(c);
    addActivity2(c);
    addActivity3(c);
    addActivity4(c);
    addActivity5(c);
    addActivity6(c);
    addActivity7(c);
    addActivity8(c);
    addActivity9(c);
    addParticles(c);
    addFonts(c);
    addSounds(c);
    std::set<std::string> seen;
    for (const Job& job : c.jobs()) {
        for (const auto& name : job.outputs) {
            if (!seen.insert(name).second) throw std::logic_error("two recipes make " + name);
        }
    }
    return c;
}

}  // namespace assetgen
