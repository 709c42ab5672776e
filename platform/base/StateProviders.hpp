#pragma once
#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace Halden {

// Parts of the program's state snapshot (the state a run reports at exit and
// in its progress lines) supplied by the game: each provider adds its members
// to the snapshot's top-level object, e.g. "level": 3, or the player's
// tractor as "tractor": {"name": "...", "position": [x, z], "heading": 90}.
// Top-level numbers, strings and booleans also appear in the progress lines.
class StateProviders {
public:
    using Provider = std::function<void(nlohmann::json& snapshot)>;

    // A provider's place in the list: it leaves the list when the
    // registration goes, is reset or is given another. A copy (that of a
    // cloned component) starts empty: the copy registers its own.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) noexcept {}
        Registration& operator=(const Registration&) = delete;
        ~Registration();

        void Reset();
        bool active() const { return handle_ != 0; }

    private:
        friend class StateProviders;
        explicit Registration(std::uint64_t handle) : handle_(handle) {}
        std::uint64_t handle_ = 0;
    };

    // Providers run in the order added, for as long as their registration lives.
    [[nodiscard]] static Registration Add(Provider provider);
    // Runs every provider on `snapshot`, which must be a JSON object. One
    // removed while the snapshot is being filled is not called after that.
    static void Fill(nlohmann::json& snapshot);
    // How many providers are registered.
    static std::size_t count();
};

}  // namespace Halden
