/*
 * Turns the int positions of the header's templates into checked indices and draws random ones.
 */
#include "utility/generic/ListUtility.hpp"

#include <random>
#include <stdexcept>
#include <string>

namespace Kitrell::GenericUti {

std::size_t ListUtility::LastPosition(std::size_t count, int indexFromLast) {
    // Signed, so an empty list gives -1 and not a huge number. With 5 entries, 1 from the last is
    // position 3, and -1 gives 5, which the upper bound rejects.
    const long long position = static_cast<long long>(count) - 1 - indexFromLast;
    if (position < 0 || position >= static_cast<long long>(count)) {
        throw std::out_of_range("ListUtility::GetLast: " + std::to_string(indexFromLast) +
                                " from the last is outside a list of " + std::to_string(count));
    }
    return static_cast<std::size_t>(position);
}

std::size_t ListUtility::CheckedPosition(std::size_t count, int index, const char* operation) {
    // The sign is tested first, since the cast would make -1 huge.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range(std::string(operation) + ": position " + std::to_string(index) +
                                " is outside a list of " + std::to_string(count));
    }
    return static_cast<std::size_t>(index);
}

std::size_t ListUtility::RandomIndex(std::size_t count) {
    // Seeded once per thread: as unpredictable as a fresh generator per call, without the set-up cost.
    thread_local std::mt19937 generator{std::random_device{}()};
    // Needs a count of at least 1, or count - 1 wraps; both bounds are inclusive.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

}  // namespace Kitrell::GenericUti
