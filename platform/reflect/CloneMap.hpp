#pragma once
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Halden {

// Pairs every object, transform, component (and any other record a copy
// registers) of a copied subtree with its copy, so that references inside the
// subtree can be pointed at the copy. References to anything outside the
// subtree are left as they are.
class CloneMap {
public:
    template <class T>
    void Add(const T* from, T* to) {
        entries_[Key(from)] = Key(to);
    }

    // The copy of `p` when `p` lies in the copied subtree, else `p` itself.
    template <class T>
    T* Map(T* p) const {
        if (p == nullptr) {
            return p;
        }
        const void* key = Key(p);
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            return p;
        }
        // The copy has the same most-derived type, so T sits at the same offset in it.
        auto offset = reinterpret_cast<const char*>(p) - static_cast<const char*>(key);
        return reinterpret_cast<T*>(static_cast<char*>(const_cast<void*>(it->second)) + offset);
    }

    template <class T>
    void Remap(T*& p) const {
        p = Map(p);
    }
    template <class T>
    void Remap(std::vector<T*>& list) const {
        for (auto& p : list) {
            p = Map(p);
        }
    }

private:
    template <class T>
    static const void* Key(const T* p) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(p);
        } else {
            return static_cast<const void*>(p);
        }
    }

    std::unordered_map<const void*, const void*> entries_;
};

}  // namespace Halden
