/*
 * Hands out the installed clock by reference, or an unchanging default one when none is installed.
 */
#include "platform/base/Time.hpp"

namespace Halden {
namespace {
const Time restingTime{};
const Time* currentTime = nullptr;
}  // namespace

const Time& Time::Current() {
    return currentTime != nullptr ? *currentTime : restingTime;
}

void Time::SetCurrent(const Time* time) {
    currentTime = time;
}

}  // namespace Halden
