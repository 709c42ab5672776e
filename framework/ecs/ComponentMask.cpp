/*
 * Stores flags in 64-bit words. Single-flag access checks the id against the mask's length, while
 * Add, Contains and None run over all the words and ignore the length.
 */
#include "framework/ecs/ComponentMask.hpp"

#include "platform/base/Check.hpp"

namespace Orvane {

ComponentMask::ComponentMask(int length) : size_(length) {
    Halden::Check(length >= 0 && length <= CAPACITY,
                  "ComponentMask: more component types than a mask can hold (raise ComponentMask::CAPACITY)");
}

bool ComponentMask::Get(int id) const {
    Halden::Check(id >= 0 && id < size_, "ComponentMask::Get: component id out of range");
    // Id 70 is bit 6 of word 1.
    return (words_[static_cast<std::size_t>(id / 64)] >> (id % 64) & 1u) != 0;
}

void ComponentMask::Set(int id, bool value) {
    Halden::Check(id >= 0 && id < size_, "ComponentMask::Set: component id out of range");
    const std::uint64_t bit = std::uint64_t{1} << (id % 64);
    auto& word = words_[static_cast<std::size_t>(id / 64)];
    word = value ? (word | bit) : (word & ~bit);
}

void ComponentMask::Add(const ComponentMask& other) {
    for (int w = 0; w < WORDS; ++w) {
        words_[static_cast<std::size_t>(w)] |= other.words_[static_cast<std::size_t>(w)];
    }
}

bool ComponentMask::Contains(const ComponentMask& target) const {
    for (int w = 0; w < WORDS; ++w) {
        const auto i = static_cast<std::size_t>(w);
        // Leaves the bits that are wanted but absent: target 0110 against 0010 here gives 0100, so
        // the answer is false.
        if ((target.words_[i] & ~words_[i]) != 0) {
            return false;
        }
    }
    return true;
}

bool ComponentMask::None() const {
    for (std::uint64_t w : words_) {
        if (w != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvane
