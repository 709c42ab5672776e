/*
 * Measures a long run: each frame adds one wall-clock interval to a list, and once per game minute
 * the list is boiled down to two percentiles, joined with memory and object counts, and written as
 * a line. The scene is walked only on those minute frames, which keeps the other frames cheap.
 * Until a file is opened, calls to Frame do nothing.
 */
#include "app/SoakLog.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/base/FileBytes.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace PlomaApp {
namespace {

// The second number in statm is resident pages, taken as 4 KiB each: 20000 pages give 80000. If it
// cannot be read, the result is 0.
long ResidentKb() {
    long pages = 0;
    long resident = 0;
    if (const std::optional<std::string> statm = Halden::FileBytes::Read("/proc/self/statm")) {
        std::sscanf(statm->c_str(), "%ld %ld", &pages, &resident);
    }
    return resident * 4;
}

std::size_t CountObjects(const Halden::Transform& t) {
    // Counts the object itself and everything below it: a root with two childless children gives
    // 3.
    std::size_t count = 1;
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        count += CountObjects(*t.GetChild(i));
    }
    return count;
}

// Live and idle children of a spawn parent.
void CountChildren(const Halden::Scene& scene, const char* name, int& live, int& idle) {
    // Adds to the counters rather than setting them, so two calls can share one idle count. A
    // missing parent adds nothing.
    const Halden::SceneObject* parent = scene.Find(name);
    if (parent == nullptr) {
        return;
    }
    const Halden::Transform& t = parent->transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        (t.GetChild(i)->sceneObject()->activeSelf() ? live : idle) += 1;
    }
}

// Reorders `values`, which is fine here because the caller clears them afterwards. With 3600
// values a share of 0.5 picks index 1800 in sorted order; the min keeps a share of 1 inside the
// list.
float Percentile(std::vector<float>& values, float share) {
    if (values.empty()) {
        return 0.0f;
    }
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

bool SoakLog::Open(const std::filesystem::path& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write the soak log '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    // Room for a whole minute, so the list need not grow while frames are being timed.
    frameUs_.reserve(FRAMES_PER_MINUTE);
    return true;
}

SoakLog::~SoakLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void SoakLog::Frame(std::int64_t frame, const Halden::Scene* scene, int level) {
    if (file_ == nullptr) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A default time point means no frame came before, so the first call only starts the clock.
    if (last_ != std::chrono::steady_clock::time_point{}) {
        frameUs_.push_back(std::chrono::duration<float, std::micro>(now - last_).count());
    }
    last_ = now;
    // Frame 0 also passes and writes a line for minute 0, while frame 7200 writes minute 2.
    if (frame % FRAMES_PER_MINUTE != 0) {
        return;
    }
    std::size_t objects = 0;
    int crops = 0;
    int effects = 0;
    int pooled = 0;
    if (scene != nullptr) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            objects += CountObjects(scene->GetRoot(i)->transform());
        }
        CountChildren(*scene, "Crop_Parent", crops, pooled);
        CountChildren(*scene, "VFX_Parent", effects, pooled);
    }
    const float p50 = Percentile(frameUs_, 0.5f);
    const float p99 = Percentile(frameUs_, 0.99f);
    std::fprintf(
        file_,
        "{\"minute\": %lld, \"level\": %d, \"rssKb\": %ld, \"objects\": %zu, \"crops\": %d, \"pooled\": %d, "
        "\"effects\": %d, \"frameP50Us\": %.0f, \"frameP99Us\": %.0f}\n",
        static_cast<long long>(frame / FRAMES_PER_MINUTE), level, ResidentKb(), objects, crops, pooled,
        effects, p50, p99);
    // Flushed per line, so the minutes already logged survive if the process is killed.
    std::fflush(file_);
    // Each line covers only its own minute; clearing keeps the reserved memory.
    frameUs_.clear();
}

}  // namespace PlomaApp
