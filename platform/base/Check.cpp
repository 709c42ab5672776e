/*
 * Prints the failure with its source position to stderr, then ends the process.
 */
#include "platform/base/Check.hpp"

#include <cstdio>
#include <cstdlib>

namespace Halden {

void Fail(std::string_view message, const char* file, int line) {
    std::fprintf(stderr, "fatal: %.*s (%s:%d)\n", static_cast<int>(message.size()), message.data(), file,
                 line);
    // abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace Halden
