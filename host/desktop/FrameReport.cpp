/*
 * Collects one record per frame and, if a file is open, writes each as a text line as it arrives.
 * At the end finish ranks the records by frame time, overall and per scene, returns that summary
 * and appends it to the file as "#" lines. Without a file the records are still kept and the
 * summary still returned.
 */
#include "host/desktop/FrameReport.h"

#include <algorithm>
#include <map>

namespace desktop {

namespace {

// Text beyond 159 characters is cut off, so anything of open length is better appended to the
// result, as line does with the work text.
std::string format(const char* pattern, auto... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

std::string line(const FrameRecord& r) {
    return format("%6ld %9.3f %-40s %7.2f %7.2f", r.frame, r.time, r.scene.c_str(), r.seconds * 1e3,
                  r.rasterSeconds * 1e3) +
           (r.work.empty() ? "" : " " + r.work);
}

}  // namespace

// Zero counters are left out, so a quiet frame gives an empty string. Entering a scene with 2
// pictures decoded in 0.0125 s gives "enter, 2 decoded 12.5 ms".
std::string describeWork(const engine::FrameStats& s, bool entered) {
    std::string work;
    auto add = [&work](const std::string& item) { work += (work.empty() ? "" : ", ") + item; };
    if (entered) add("enter");
    if (s.picturesDecoded) add(format("%d decoded %.1f ms", s.picturesDecoded, s.pictureDecodeSeconds * 1e3));
    if (s.pictureWaits) add(format("%d waited %.1f ms", s.pictureWaits, s.pictureWaitSeconds * 1e3));
    if (s.texturesUploaded) add(format("%d uploaded %.1f ms", s.texturesUploaded, s.uploadSeconds * 1e3));
    if (s.texturesFreed || s.pagesFreed)
        add(format("%d pictures and %d pages freed", s.texturesFreed, s.pagesFreed));
    if (s.soundsDecoded) add(format("%d sounds to decode", s.soundsDecoded));
    if (s.soundWaitSeconds > 0) add(format("waited for sounds %.1f ms", s.soundWaitSeconds * 1e3));
    if (s.soundsFreed) add(format("%d sounds freed", s.soundsFreed));
    return work;
}

// Closes the file only when finish has not done so already.
FrameReport::~FrameReport() {
    if (file_) std::fclose(file_);
}

bool FrameReport::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_) std::fprintf(file_, "# FRAME TIME SCENE MS RASTER-MS WORK\n");
    return file_ != nullptr;
}

void FrameReport::add(FrameRecord record) {
    // The line is written before the move below, which may leave the record's strings empty.
    if (file_) std::fprintf(file_, "%s\n", line(record).c_str());
    records_.push_back(std::move(record));
}

std::string FrameReport::finish() {
    std::vector<const FrameRecord*> slowest;
    std::map<std::string, const FrameRecord*> perScene;
    for (const FrameRecord& r : records_) {
        // These pointers stay valid because records_ does not change until the summary is built.
        slowest.push_back(&r);
        // A new scene starts with a null pointer, and the reference lets the next line fill the
        // map's own entry. On equal times the earlier frame stays.
        const FrameRecord*& worst = perScene[r.scene];
        if (!worst || r.seconds > worst->seconds) worst = &r;
    }
    auto slower = [](const FrameRecord* a, const FrameRecord* b) { return a->seconds > b->seconds; };
    // Stable, so equally slow frames keep the order in which they were added.
    std::stable_sort(slowest.begin(), slowest.end(), slower);
    slowest.resize(std::min<size_t>(slowest.size(), 10));
    std::string out = format("frame report: %zu frames, %zu over 16.7 ms\n", records_.size(),
                             size_t(std::count_if(records_.begin(), records_.end(), [](const FrameRecord& r) {
                                 return r.seconds > 1 / 60.0;
                             })));
    out += "slowest frames:\n";
    for (const FrameRecord* r : slowest) out += "  " + line(*r) + "\n";
    std::vector<const FrameRecord*> scenes;
    for (const auto& [name, r] : perScene) scenes.push_back(r);
    std::stable_sort(scenes.begin(), scenes.end(), slower);
    out += "slowest frame of each scene:\n";
    for (const FrameRecord* r : scenes) out += "  " + line(*r) + "\n";
    if (file_) {
        std::fprintf(file_, "#\n");
        // Every line of the summary ends in a newline, so find always succeeds; without the last
        // one, end + 1 would wrap to 0 and the loop would start over.
        for (size_t start = 0; start < out.size();) {
            size_t end = out.find('\n', start);
            std::fprintf(file_, "# %s\n", out.substr(start, end - start).c_str());
            start = end + 1;
        }
        std::fclose(file_);
        // Keeps the destructor from closing the file twice, and later records from being written
        // to it.
        file_ = nullptr;
    }
    return out;
}

}  // namespace desktop
