// The asset catalogue: every file of the pack with the recipe that makes it.
#pragma once

#include <filesystem>
#include <functional>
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
    std::string spoken;  // a voice line's words as the voice is given them ("" for other files)
};

class Catalogue {
public:
    void add(Job job) { jobs_.push_back(std::move(job)); }
    const std::vector<Job>& jobs() const { return jobs_; }

private:
    std::vector<Job> jobs_;
};

void addPictures(Catalogue& catalogue);
void addDigitPictures(Catalogue& catalogue);
void addSkeletons(Catalogue& catalogue);
void addParticles(Catalogue& catalogue);
void addFonts(Catalogue& catalogue);
void addSounds(Catalogue& catalogue);

// The full catalogue in a fixed order.
Catalogue buildCatalogue();

// Writes a grid of every PNG of `packDir` with its file name to `outFile`.
void writeContactSheet(const std::filesystem::path& packDir, const std::filesystem::path& outFile);

}  // namespace assetgen
