/*
 * Builds the version strings from macros in PlomaBuildInfo.h, adding the commit only when there is
 * one.
 */
#include "platform/base/BuildInfo.hpp"

#include "PlomaBuildInfo.h"

namespace Halden {

std::string_view BuildInfo::version() {
    return PLOMA_VERSION;
}

std::string_view BuildInfo::commit() {
    return PLOMA_COMMIT;
}

std::string BuildInfo::Text() {
    std::string text(version());
    // Without this test an empty commit would give "0.3.0 ()".
    if (!commit().empty()) {
        text += " (" + std::string(commit()) + ")";
    }
    return text;
}

std::string BuildInfo::Token() {
    std::string token(version());
    if (!commit().empty()) {
        token += "+" + std::string(commit());
    }
    return token;
}

}  // namespace Halden
