/*
 * Holds one unowned pointer for the whole process. Get checks that it is set, while Find lets
 * callers handle its absence.
 */
#include "platform/storage/Preferences.hpp"

#include "platform/base/Check.hpp"

namespace Halden {
namespace {
PreferencesStore* installed = nullptr;
}  // namespace

void Preferences::Set(PreferencesStore* store) {
    installed = store;
}

PreferencesStore& Preferences::Get() {
    Check(installed != nullptr, "Preferences::Get: no preferences store is installed (Preferences::Set)");
    return *installed;
}

PreferencesStore* Preferences::Find() {
    return installed;
}

}  // namespace Halden
