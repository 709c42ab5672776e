#pragma once

namespace Kitrell::GenericUti {

// Helpers on std::map and std::unordered_map, the map first.
class DictionaryUtility {
public:
    // The value for the key, or defaultValue when the key is missing.
    template <class Map>
    static typename Map::mapped_type Get(const Map& map, const typename Map::key_type& key,
                                         const typename Map::mapped_type& defaultValue) {
        const auto it = map.find(key);
        return it != map.end() ? it->second : defaultValue;
    }

    // Adds the pair unless the key is present; an existing value is never replaced.
    template <class Map>
    static bool AddIfHasnt(Map& map, const typename Map::key_type& key,
                           const typename Map::mapped_type& value) {
        return map.try_emplace(key, value).second;
    }
};

}  // namespace Kitrell::GenericUti
