/*
 * Builds the failure message for an unanswered query; the header declares the function noreturn,
 * so Halden::Fail must not return.
 */
#include "framework/bus/Query.hpp"

#include <string>

namespace Orvane::detail {

void FailUnansweredQuery(const char* name) {
    Halden::Fail(std::string("GameEvent: query ") + name + " was asked, but nobody answers it");
}

}  // namespace Orvane::detail
