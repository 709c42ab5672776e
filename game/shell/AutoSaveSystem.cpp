/*
 * Adds up frame time and saves when the period is exceeded, dropping the overshoot; the
 * persistence singleton must exist by the first save.
 */
#include "game/shell/AutoSaveSystem.hpp"

#include "framework/services/save/Singleton.hpp"
#include "platform/base/Check.hpp"

namespace Ploma {

void AutoSaveSystem::OnUpdate(float deltaTime) {
    time += deltaTime;
    if (time > AUTO_SAVE_PERIOD) {
        time = 0.0f;
        Halden::Check(Orvane::Singleton::instance != nullptr,
                      "AutoSaveSystem: the persistence start-up has not run");
        Orvane::Singleton::instance->Save(false);
    }
}

}  // namespace Ploma
