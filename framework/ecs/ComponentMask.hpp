#pragma once
#include <array>
#include <cstdint>

namespace Orvane {

// One flag per component id. Fixed capacity so that masks live inside
// entities and chunks without heap storage and tests are a few word ANDs.
class ComponentMask {
public:
    static constexpr int CAPACITY = 256;

    ComponentMask() = default;
    // All false, covering ids 0 .. length-1.
    explicit ComponentMask(int length);

    int size() const { return size_; }
    bool Get(int id) const;
    void Set(int id, bool value = true);
    // Sets every flag that is set in `other` (a bitwise OR).
    void Add(const ComponentMask& other);
    // Whether every flag set in `target` is set here; an all-false target is always contained.
    bool Contains(const ComponentMask& target) const;
    bool None() const;

    friend bool operator==(const ComponentMask&, const ComponentMask&) = default;

private:
    static constexpr int WORDS = CAPACITY / 64;
    std::array<std::uint64_t, WORDS> words_{};
    int size_ = 0;
};

}  // namespace Orvane
