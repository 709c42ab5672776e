/*
 * Registers the capacity upgrade as an asset type, with the fields every kind shares and then its
 * own increment.
 */
#include "game/economy/UpgradeAddCapacity.hpp"

#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Ploma {

void UpgradeAddCapacity::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<UpgradeAddCapacity, Halden::Asset>("UpgradeAddCapacity");
    RegisterCommon(builder).Field("capacityIncrement", &UpgradeAddCapacity::capacityIncrement);
}

}  // namespace Ploma
