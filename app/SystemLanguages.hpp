#pragma once
#include <string>
#include <vector>

namespace PlomaApp {

// The languages the desktop's environment asks for, most wanted first:
// LANGUAGE's list, then LC_ALL, LC_MESSAGES and LANG, as gettext reads them.
// Empty when none is set.
std::vector<std::string> SystemLanguages();

}  // namespace PlomaApp
