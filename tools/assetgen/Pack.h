// The asset catalogue: every file of the pack with the recipe that makes it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// Bumped when a change of the generator alters files in a way no recipe string captures.
inline constexpr const char* kGeneratorVersion = "assetgen-3";

struct BuildContext {
    std::filesystem::path work;  // private scratch folder of the job; outputs are written here by name
    std::filesystem::path file(const std::string& name) const { return work / name; }
};

// One unit of work. It writes all of `outputs` into its scratch folder; the runner moves them into the
// pack. `recipe` names everything the bytes depend on (kind, parameters, family version); together
// with kGeneratorVersion its hash decides whether the outputs are rebuilt.
struct Job {
    std::vector<std::string> outputs;
    std::string recipe;
    int cost = 1;  // rough relative cost: expensive jobs are started first
    std::function<void(const BuildContext&)> build;
    std::string spoken;   // a voice line's words as a listener should hear them, before respelling ("" for
                          // other files)
    std::string group;    // the scene or activity whose file adds the job (its pictures share an atlas)
    std::string cluster;  // pictures drawn together (one paint picture's parts): kept on one atlas page
};

class Catalogue {
public:
    // The group the jobs added from now on belong to (buildCatalogue sets one per scene file).
    void setGroup(std::string group) {
        group_ = std::move(group);
        cluster_.clear();
    }
    // The cluster the jobs added from now on belong to ("" for none; setGroup clears it).
    void setCluster(std::string cluster) { cluster_ = std::move(cluster); }
    void add(Job job) {
        job.group = group_;
        job.cluster = cluster_;
        jobs_.push_back(std::move(job));
    }
    const std::vector<Job>& jobs() const { return jobs_; }
    // Pictures of another group that the current group's scene draws among its own art: they are
    // packed on its pages as well (AtlasGroup::borrowed).
    void borrow(const std::vector<std::string>& pictures) {
        auto& list = borrowed_[group_];
        list.insert(list.end(), pictures.begin(), pictures.end());
    }
    const std::map<std::string, std::vector<std::string>>& borrowed() const { return borrowed_; }

private:
    std::vector<Job> jobs_;
    std::string group_;
    std::string cluster_;
    std::map<std::string, std::vector<std::string>> borrowed_;  // by group
};

// --- the catalogue's parts, one per scene or activity (Catalogue.cpp lists them) -----------------
void addShell(Catalogue& catalogue);      // Shell.cpp: splash, transition, the activities' close button
void addHome(Catalogue& catalogue);       // Home.cpp: the home scene
void addSelection(Catalogue& catalogue);  // Selection.cpp: the selection scene
void addSettingPanel(
    Catalogue& catalogue);                // Selection.cpp: the settings panel's buttons (and the page arrows)
void addActivity1(Catalogue& catalogue);  // Activity1.cpp: number tracing (and addDigitPictures)
void addActivity2(Catalogue& catalogue);  // Activity2.cpp: spot the numbers
void addDigitPictures(Catalogue& catalogue);  // Digits.cpp: the tracing pictures of the digits
void addActivity3(Catalogue& catalogue);      // Activity3.cpp: collecting candies with the vacuum tube
void addActivity4(Catalogue& catalogue);      // Activity4.cpp: arrange number blocks
void addActivity5(Catalogue& catalogue);      // Activity5.cpp: feed the whale
void addActivity6(Catalogue& catalogue);      // Activity6.cpp: paint by number (and addPaintPictures)
void addPaintPictures(Catalogue& catalogue);  // PaintPictures.cpp: the parts of the five pictures
void addActivity7(Catalogue& catalogue);      // Activity7.cpp: food onto shadows
void addActivity8(Catalogue& catalogue);      // Activity8.cpp: balance the seesaw
void addActivity9(Catalogue& catalogue);      // Activity9.cpp: ice skating
// --- what several scenes share ------------------------------------------------------------------
void addParticles(Catalogue& catalogue);  // Particles.cpp: particle systems of several scenes
void addFonts(Catalogue& catalogue);      // Fonts.cpp
void addSounds(Catalogue& catalogue);     // Sounds.cpp: music, effects and voices of several scenes

// The full catalogue in a fixed order.
Catalogue buildCatalogue();

// Writes a grid of every PNG of `packDir` with its file name to `outFile`.
void writeContactSheet(const std::filesystem::path& packDir, const std::filesystem::path& outFile);

}  // namespace assetgen
