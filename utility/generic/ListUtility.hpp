#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kitrell::GenericUti {

// Helpers on std::vector, the list first. Positions are ints, as callers count
// with ints; a position outside the list is either answered with a fallback
// or thrown as std::out_of_range, never read.
class ListUtility {
public:
    // The entry indexFromLast places before the last (0: the last entry).
    template <class T>
    static T& GetLast(std::vector<T>& list, int indexFromLast = 0) {
        return list[LastPosition(list.size(), indexFromLast)];
    }
    template <class T>
    static const T& GetLast(const std::vector<T>& list, int indexFromLast = 0) {
        return list[LastPosition(list.size(), indexFromLast)];
    }
    // The same for value types: none where GetLast would throw.
    template <class T>
    static std::optional<T> GetLastStruct(const std::vector<T>& list, int indexFromLast = 0) {
        const long long position = static_cast<long long>(list.size()) - 1 - indexFromLast;
        if (position < 0 || position >= static_cast<long long>(list.size())) {
            return std::nullopt;
        }
        return list[static_cast<std::size_t>(position)];
    }

    // The entry at index, or defaultValue when index is outside the list.
    template <class T>
    static T GetAt(const std::vector<T>& list, int index, std::type_identity_t<T> defaultValue) {
        return HasIndex(list, index) ? list[static_cast<std::size_t>(index)] : defaultValue;
    }
    // The entry at index, or else the one at defaultIndex (which must exist).
    // Not offered for lists of numbers, where the third number could mean either.
    template <class T>
    requires(!std::is_arithmetic_v<T>) static T
        GetAt(const std::vector<T>& list, int index, int defaultIndex) {
        if (HasIndex(list, index)) {
            return list[static_cast<std::size_t>(index)];
        }
        return list[CheckedPosition(list.size(), defaultIndex, "ListUtility::GetAt (default index)")];
    }

    // A uniformly chosen entry, or a value-initialised T (null for pointers) for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        return list.empty() ? T{} : list[RandomIndex(list.size())];
    }
    // The same for value types: none for an empty list.
    template <class T>
    static std::optional<T> GetRandomStruct(const std::vector<T>& list) {
        if (list.empty()) {
            return std::nullopt;
        }
        return list[RandomIndex(list.size())];
    }

    template <class T>
    static void AddIfHasnt(std::vector<T>& list, const std::type_identity_t<T>& item) {
        if (!Has(list, item)) {
            list.push_back(item);
        }
    }
    template <class T>
    static void AddIfHasnt(std::vector<T>& list, const std::vector<T>& items) {
        // By index: items may be the list itself.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!Has(list, items[i])) {
                list.push_back(items[i]);
            }
        }
    }

    // Compared with ==, which for pointers means the same object.
    template <class T>
    static bool Has(const std::vector<T>& list, const std::type_identity_t<T>& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    template <class T>
    static bool HasIndex(const std::vector<T>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size();
    }
    template <class T>
    static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    // Takes the item out and puts it back at toIndex (a position of the list
    // without it). Nothing happens if the item is missing; a bad toIndex
    // throws std::out_of_range before the list is touched.
    template <class T>
    static void Move(std::vector<T>& list, const std::type_identity_t<T>& item, int toIndex) {
        const auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) {
            return;
        }
        const auto from = it - list.begin();
        const auto to =
            static_cast<std::ptrdiff_t>(CheckedPosition(list.size(), toIndex, "ListUtility::Move"));
        if (to < from) {
            std::rotate(list.begin() + to, it, it + 1);
        } else if (to > from) {
            std::rotate(it, it + 1, list.begin() + to + 1);
        }
    }
    template <class T>
    static void MoveToLast(std::vector<T>& list, const std::type_identity_t<T>& item) {
        const auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) {
            std::rotate(it, it + 1, list.end());
        }
    }

    // Throws std::out_of_range on an empty list.
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        CheckedPosition(list.size(), static_cast<int>(list.size()) - 1, "ListUtility::RemoveLast");
        list.pop_back();
    }
    // Removes null pointers and texts reading "null"; other entries stay.
    template <class T>
    static void RemoveNulls(std::vector<T>& list) {
        std::erase_if(list, [](const T& entry) { return IsNullEntry(entry); });
    }
    // Removes the first entry equal to the item; true if there was one.
    template <class T>
    static bool RemoveIfHas(std::vector<T>& list, const std::type_identity_t<T>& item) {
        const auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) {
            return false;
        }
        list.erase(it);
        return true;
    }

private:
    // Throw std::out_of_range, saying which call asked for what.
    static std::size_t LastPosition(std::size_t count, int indexFromLast);
    static std::size_t CheckedPosition(std::size_t count, int index, const char* operation);
    static std::size_t RandomIndex(std::size_t count);

    template <class T>
    static bool IsNullEntry(const T& entry) {
        constexpr bool isText = std::is_convertible_v<const T&, std::string_view>;
        if constexpr (std::is_pointer_v<T>) {
            if (entry == nullptr) {
                return true;
            }
        } else if constexpr (!isText && requires { entry == nullptr; }) {
            return entry == nullptr;
        }
        if constexpr (isText) {
            return std::string_view(entry) == "null";
        }
        return false;
    }
};

}  // namespace Kitrell::GenericUti
