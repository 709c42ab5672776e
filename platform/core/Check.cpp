/*
 * Prints the message and its source position, then aborts.
 */
#include "platform/core/Check.hpp"

#include <cstdio>
#include <cstdlib>

namespace Halden {

void Fail(std::string_view message, std::source_location where) {
    // The precision bounds the read, as a string_view need not be null-terminated.
    std::fprintf(stderr, "fatal: %.*s (%s:%u)\n", static_cast<int>(message.size()), message.data(),
                 where.file_name(), static_cast<unsigned>(where.line()));
    std::fflush(stderr);
    std::abort();
}

}  // namespace Halden
