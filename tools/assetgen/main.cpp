// assetgen: writes the game's complete asset pack (pictures, skeletons, particles, fonts, sounds).
//   assetgen [--out DIR] [--only NAME[,NAME...]] [--jobs N]
//   assetgen --list                      prints every file name of the pack
//   assetgen --voices                    prints every voice line: file name, a tab, the words it is meant to
//   say assetgen [--out DIR] --contact-sheet FILE.png
// Deterministic and incremental: a manifest in DIR keeps a hash of each job's recipe, and only jobs
// whose recipe changed or whose files are missing are run again.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "tools/assetgen/Atlas.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pack.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Command-line arguments become an Options value, which either prints from the job catalogue and
// stops or sends the catalogue through generate. There a job is skipped when its stored hash
// matches and its outputs exist; the rest go to a pool of threads that share one index, one
// manifest and one failure list. Atlas packing and the manifest write wait until the pool has been
// joined, because they depend on its results. The process exits with 0 on success, 1 on a failed
// job, atlas or exception, and 2 on bad arguments or an unknown name.
const char* kManifestName = ".assetgen-manifest.json";

// Condenses what identifies a job into 16 hex digits: generator version, recipe, then the output
// names in order. Changing any of these makes the stored hash stale and the job run again, so
// everything that affects a job's result has to be in its recipe.
std::string recipeHash(const Job& job) {
    std::uint64_t h = 1469598103934665603ull;
    auto feed = [&](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // Closes each string with a byte that valid UTF-8 text cannot contain, so the pieces "ab",
        // "c" and "a", "bc" feed different sequences.
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    feed(kGeneratorVersion);
    feed(job.recipe);
    for (const auto& o : job.outputs) feed(o);
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The manifest: {"version", "jobs": {first output: recipe hash}, "atlases": {group: packed pages}}.
nlohmann::json readManifest(const fs::path& file) {
    // Returned for a missing, unparsable or mismatched manifest. With no stored hashes, every
    // selected job counts as out of date.
    nlohmann::json empty = {{"jobs", nlohmann::json::object()}, {"atlases", nlohmann::json::object()}};
    std::ifstream in(file);
    if (!in) return empty;
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        // A manifest from another generator version is dropped whole. A missing "jobs" key is
        // created as null by operator[] and so fails the object test; a version that isn't a
        // string throws and ends in the catch below.
        if (j.is_object() && j.value("version", "") == kGeneratorVersion && j["jobs"].is_object()) {
            if (!j["atlases"].is_object()) j["atlases"] = nlohmann::json::object();
            return j;
        }
    } catch (const std::exception&) {
    }
    return empty;
}

// Each group's pictures, with a hash of what they are drawn from.
std::vector<AtlasGroup> atlasGroups(const Catalogue& catalogue) {
    // Groups keep the order in which the catalogue first mentions them. pictures and clusters grow
    // together, so the same index in both describes one picture.
    std::vector<AtlasGroup> groups;
    std::map<std::string, std::string> recipes;  // group -> the recipe hashes of its pictures
    for (const Job& job : catalogue.jobs()) {
        for (const std::string& name : job.outputs) {
            if (!name.ends_with(".png") || job.group.empty()) continue;
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const AtlasGroup& g) { return g.name == job.group; });
            // insert may reallocate the vector, so the iterator it returns replaces the old one
            // before it is used.
            if (it == groups.end()) it = groups.insert(groups.end(), AtlasGroup{job.group, {}, {}, {}, {}});
            it->pictures.push_back(name);
            it->clusters.push_back(job.cluster);
            // The cluster is part of the text, as in "a.png=<hash>@<cluster>;", so moving a
            // picture to another cluster changes the group's hash even if its drawing stays the
            // same.
            recipes[job.group] +=
                name + "=" + recipeHash(job) + (job.cluster.empty() ? "" : "@" + job.cluster) + ";";
        }
    }
    // Copies of other groups' pictures (Catalogue::borrow), with what they are drawn from.
    std::map<std::string, std::string> recipeOf;  // picture -> its recipe hash
    // Needs its own full pass before any lookup, since a borrowed picture's job may stand anywhere
    // in the catalogue.
    for (const Job& job : catalogue.jobs())
        for (const std::string& name : job.outputs) recipeOf[name] = recipeHash(job);
    for (AtlasGroup& g : groups) {
        auto it = catalogue.borrowed().find(g.name);
        if (it == catalogue.borrowed().end()) continue;
        g.borrowed = it->second;
        for (const std::string& name : g.borrowed) recipes[g.name] += "+" + name + "=" + recipeOf[name] + ";";
    }
    for (AtlasGroup& g : groups) {
        // A stand-alone Job without outputs lets recipeHash digest the group's text, which also
        // ties the atlas to the generator version.
        Job stamp;
        stamp.recipe = std::string(kAtlasVersion) + "|" + recipes[g.name];
        g.hash = recipeHash(stamp);
    }
    return groups;
}

void writeManifest(const fs::path& file, const nlohmann::json& jobs, const nlohmann::json& atlases) {
    nlohmann::json j = {{"version", kGeneratorVersion}, {"jobs", jobs}, {"atlases", atlases}};
    // The text goes to a neighbouring file first and the stream is closed before the rename, so an
    // interruption while writing leaves the previous manifest in place.
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp);
        out << j.dump(1) << "\n";
    }
    fs::rename(tmp, file);
}

// Counts finished jobs, failed ones included, and redraws one status line on a terminal. Workers
// call done concurrently, so the mutex covers both the count and the drawing; finish is called
// after they are joined and takes no lock.
class Progress {
public:
    Progress(size_t total, bool terminal) : total_(total), terminal_(terminal) {}
    void done(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        if (!terminal_) return;
        const int width = 32;
        // With 5 of 20 jobs done, 32 * 5 / 20 gives 8 '#' and resize adds 24 dots. A total of zero
        // fills the bar instead of dividing by zero.
        int filled = total_ ? static_cast<int>(width * count_ / total_) : width;
        std::string bar(filled, '#');
        bar.resize(width, '.');
        // Names over 36 characters are cut to 33 plus three dots, which keeps the line short
        // enough to be redrawn in place.
        std::string shown = name.size() > 36 ? name.substr(0, 33) + "..." : name;
        std::fprintf(stderr, "\r\033[K[%s] %zu/%zu %s", bar.c_str(), count_, total_, shown.c_str());
        std::fflush(stderr);
    }
    void finish() {
        if (terminal_) std::fprintf(stderr, "\r\033[K");
    }

private:
    std::mutex mutex_;
    size_t total_, count_ = 0;
    bool terminal_;
};

// One worker per hardware thread, but no more than the CPUs this process may run on (taskset).
unsigned workerCount() {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. If the
    // affinity call fails, this value stands.
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = std::min<unsigned>(n, std::max(1, CPU_COUNT(&set)));
    return n;
}

struct Options {
    fs::path out = ASSETGEN_DEFAULT_OUT;
    bool list = false;
    bool voices = false;
    fs::path contactSheet;
    std::set<std::string> only;
    unsigned jobs = workerCount();
};

// Returns false after printing the usage for an unknown option; a missing value or a non-numeric
// --jobs throws and is reported by main. A repeated --only adds names, while other repeated values
// replace the earlier one.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own index, so the value is not read again as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--out") {
            o.out = value();
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--voices") {
            o.voices = true;
        } else if (a == "--contact-sheet") {
            o.contactSheet = value();
        } else if (a == "--jobs") {
            // Zero and negative numbers become 1.
            o.jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
        } else if (a == "--only") {
            std::stringstream s(value());
            std::string name;
            while (std::getline(s, name, ',')) o.only.insert(name);
        } else {
            std::cerr << "usage: assetgen [--out DIR] [--only NAME,...] [--jobs N] [--list] [--voices] "
                         "[--contact-sheet FILE]\n";
            return false;
        }
    }
    return true;
}

int generate(const Catalogue& catalogue, const Options& o) {
    auto start = std::chrono::steady_clock::now();
    fs::create_directories(o.out);
    const fs::path manifestFile = o.out / kManifestName;
    nlohmann::json stored = readManifest(manifestFile);
    nlohmann::json manifest = stored["jobs"];
    nlohmann::json atlases = stored["atlases"];

    // Every requested name is checked before any job starts, so one misspelt name stops the run
    // with nothing built.
    for (const std::string& name : o.only) {
        bool known = std::any_of(catalogue.jobs().begin(), catalogue.jobs().end(), [&](const Job& j) {
            return std::find(j.outputs.begin(), j.outputs.end(), name) != j.outputs.end();
        });
        if (!known) {
            std::cerr << "assetgen: no recipe makes \"" << name << "\" (see --list)\n";
            return 2;
        }
    }
    std::vector<const Job*> todo;
    size_t upToDate = 0, selected = 0;
    for (const Job& job : catalogue.jobs()) {
        if (!o.only.empty() && std::none_of(job.outputs.begin(), job.outputs.end(),
                                            [&](const std::string& n) { return o.only.count(n); })) {
            continue;
        }
        ++selected;
        // The first output is the job's key in the manifest, but all outputs must exist: deleting
        // a secondary file also triggers a rebuild.
        const std::string& key = job.outputs.front();
        bool present = std::all_of(job.outputs.begin(), job.outputs.end(),
                                   [&](const std::string& n) { return fs::exists(o.out / n); });
        if (present && manifest.contains(key) && manifest[key] == recipeHash(job)) {
            ++upToDate;
        } else {
            todo.push_back(&job);
        }
    }
    // Expensive jobs start first, so that a long one is not left running alone at the end. Equal
    // costs keep catalogue order.
    std::stable_sort(todo.begin(), todo.end(), [](const Job* a, const Job* b) { return a->cost > b->cost; });

    // Lies inside the output directory, so finished files can normally be moved out with a plain
    // rename, which does not work across file systems.
    const fs::path workRoot = o.out / ".work";
    Progress progress(todo.size(), isatty(2));
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker; a worker stops once its
        // index is past the end.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Job& job = *todo[i];
            // Each job gets its own numbered directory, so jobs can use the same intermediate
            // names, such as "raw.wav", at the same time.
            BuildContext ctx{workRoot / std::to_string(i)};
            std::string error;
            try {
                fs::remove_all(ctx.work);
                fs::create_directories(ctx.work);
                job.build(ctx);
                // Outputs leave the work directory after build has returned, so a build that
                // throws leaves the previous files untouched.
                for (const auto& name : job.outputs) fs::rename(ctx.file(name), o.out / name);
                // An exception from any step is turned into text here, because one escaping a
                // thread would terminate the program.
                fs::remove_all(ctx.work);
            } catch (const std::exception& e) {
                error = e.what();
            }
            std::lock_guard<std::mutex> lock(mutex);
            if (error.empty()) {
                manifest[job.outputs.front()] = recipeHash(job);
            } else {
                // Forgetting the old hash makes the next run try this job again, even if its
                // earlier files still exist.
                manifest.erase(job.outputs.front());
                failures.push_back(job.outputs.front() + ": " + error);
            }
            progress.done(job.outputs.front());
        }
    };
    std::vector<std::thread> pool;
    // No more threads than jobs, yet at least one: with 8 allowed and 3 jobs, 3 start; with none,
    // a single worker finds nothing and returns.
    unsigned n = std::min<unsigned>(o.jobs, std::max<size_t>(1, todo.size()));
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    progress.finish();
    std::error_code ignored;
    // Clears what failed jobs left behind. An error here is ignored, as the outputs have already
    // been moved.
    fs::remove_all(workRoot, ignored);
    // The pictures' jobs are done: pack what changed into atlas pages.
    const std::vector<AtlasGroup> groups = atlasGroups(catalogue);
    const AtlasResult packed = buildAtlases(o.out, groups, atlases, o.jobs);
    // Jobs that --only left out keep their entries, because manifest began as a copy of the stored
    // one.
    writeManifest(manifestFile, manifest, atlases);

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& f : failures) std::cerr << "assetgen: failed: " << f << "\n";
    for (const auto& f : packed.failures) std::cerr << "assetgen: failed: " << f << "\n";
    std::fprintf(
        stderr,
        "assetgen: %zu jobs (%zu built, %zu up to date, %zu failed), %d of %zu atlases packed, into %s in "
        "%.1f s\n",
        selected, todo.size() - failures.size(), upToDate, failures.size(), packed.packed, groups.size(),
        o.out.c_str(), seconds);
    return failures.empty() && packed.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options o;
        if (!parse(argc, argv, o)) return 2;
        loadFonts();
        Catalogue catalogue = buildCatalogue();
        // --list is tested before --voices and wins if both are given. Either one returns before
        // generate, so nothing is built.
        if (o.list) {
            std::vector<std::string> names;
            for (const Job& job : catalogue.jobs())
                names.insert(names.end(), job.outputs.begin(), job.outputs.end());
            std::sort(names.begin(), names.end());
            for (const auto& n : names) std::cout << n << "\n";
            return 0;
        }
        if (o.voices) {
            for (const Job& job : catalogue.jobs()) {
                if (!job.spoken.empty()) std::cout << job.outputs.front() << "\t" << job.spoken << "\n";
            }
            return 0;
        }
        int rc = generate(catalogue, o);
        // The sheet is written after generate even when jobs failed, and the exit code still
        // reports the failure.
        if (!o.contactSheet.empty()) writeContactSheet(o.out, o.contactSheet);
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
}
