#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Halden {
class Scene;
}

namespace PlomaApp {

// For long runs (scripts/soak): once per game minute, one JSON line with
// what the process holds and how long its frames took:
//   {"minute": 3, "level": 0, "rssKb": 81234, "objects": 5120, "crops": 100,
//    "pooled": 40, "effects": 6, "frameP50Us": 310, "frameP99Us": 920}
// objects counts every scene object, crops the live ones under Crop_Parent,
// effects the live ones under VFX_Parent, pooled the idle ones under both.
// Frame times are the wall clock between frames, so they belong in a soak
// log only, never in a test.
class SoakLog {
public:
    static constexpr std::int64_t FRAMES_PER_MINUTE = 60 * 60;

    bool Open(const std::filesystem::path& path, std::string& error);
    // After every frame; writes a line every FRAMES_PER_MINUTE frames.
    void Frame(std::int64_t frame, const Halden::Scene* scene, int level);
    ~SoakLog();

private:
    std::FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point last_{};
    std::vector<float> frameUs_;
};

}  // namespace PlomaApp
