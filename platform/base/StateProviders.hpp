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
    using Handle = std::uint64_t;

    // Returns the handle to remove it with; providers run in the order added.
    static Handle Add(Provider provider);
    // Removing a handle that is gone already does nothing.
    static void Remove(Handle handle);
    // Runs every provider on `snapshot`, which must be a JSON object.
    static void Fill(nlohmann::json& snapshot);
};

}  // namespace Halden
