/*
 * Registers the move speed upgrade as an asset type, chaining its own increment after the shared
 * fields.
 */
#include "game/economy/UpgradeAddMoveSpeed.hpp"

#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Ploma {

void UpgradeAddMoveSpeed::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<UpgradeAddMoveSpeed, Halden::Asset>("UpgradeAddMoveSpeed");
    RegisterCommon(builder).Field("moveSpeedIncrement", &UpgradeAddMoveSpeed::moveSpeedIncrement);
}

}  // namespace Ploma
