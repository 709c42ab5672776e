/*
 * Registers the width upgrade as an asset type, with the shared fields first and its float
 * increment last.
 */
#include "game/economy/UpgradeAddWidth.hpp"

#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Ploma {

void UpgradeAddWidth::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<UpgradeAddWidth, Halden::Asset>("UpgradeAddWidth");
    RegisterCommon(builder).Field("widthIncrement", &UpgradeAddWidth::widthIncrement);
}

}  // namespace Ploma
