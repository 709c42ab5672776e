/*
 * Makes the guidance components and the three material setters known to the type registry, then
 * gives each setter an operation that can be called by name on a scene object. Components with
 * their own RegisterType describe themselves; the setters have their fields listed here, and
 * RegisterInvoke adds their operation.
 */
#include "game/guidance/GuidanceTypes.hpp"

#include <string>
#include <vector>

#include "game/guidance/DebugCanvasComponent.hpp"
#include "game/guidance/HaldenEventComponent.hpp"
#include "game/guidance/MaterialAmbientSetter.hpp"
#include "game/guidance/MaterialColorSetter.hpp"
#include "game/guidance/MaterialTextureSetter.hpp"
#include "game/guidance/SuicideComponent.hpp"
#include "game/guidance/TutorialData_ChangeTractor.hpp"
#include "game/guidance/TutorialData_CutFirstCrop.hpp"
#include "game/guidance/TutorialData_EnterFirstPlot.hpp"
#include "game/guidance/TutorialData_EnterSellArea.hpp"
#include "game/guidance/TutorialData_EnterUpgradeArea.hpp"
#include "game/records/TutorialComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {
namespace {

// "<Setter>.Invoke" on a target object runs every setter of that type on it.
template <class Setter>
void RegisterInvoke(const std::string& typeName) {
    // The name is built from the type name: "MaterialColorSetter" becomes
    // "MaterialColorSetter.Invoke". The operation's string argument is ignored, and a target
    // without such a setter is left as it is.
    Halden::EventOperations::Register(typeName + ".Invoke",
                                      [](Halden::SceneObject& target, const std::string&) {
                                          std::vector<Setter*> setters;
                                          target.GetComponents<Setter>(setters);
                                          for (Setter* setter : setters) {
                                              setter->Invoke();
                                          }
                                      });
}

}  // namespace

void RegisterGuidanceTypes() {
    HaldenEventComponent::RegisterType();
    SuicideComponent::RegisterType();
    DebugCanvasComponent::RegisterType();
    TutorialComponent::RegisterType();
    TutorialData_EnterFirstPlot::RegisterType();
    TutorialData_ChangeTractor::RegisterType();
    TutorialData_CutFirstCrop::RegisterType();
    TutorialData_EnterSellArea::RegisterType();
    TutorialData_EnterUpgradeArea::RegisterType();

    Halden::TypeRegistry& registry = Halden::TypeRegistry::Instance();
    // The quoted names are separate from the C++ identifiers, so renaming a member in code leaves
    // the registered name as it was.
    registry.Register<MaterialAmbientSetter, Halden::Component>("MaterialAmbientSetter")
        .Field("mrs", &MaterialAmbientSetter::mrs)
        .Field("targetAmbient", &MaterialAmbientSetter::targetAmbient);
    registry.Register<MaterialColorSetter, Halden::Component>("MaterialColorSetter")
        .Field("mrs", &MaterialColorSetter::mrs)
        .Field("targetColor", &MaterialColorSetter::targetColor);
    registry.Register<MaterialTextureSetter, Halden::Component>("MaterialTextureSetter")
        .Field("mr", &MaterialTextureSetter::mr)
        .Field("targetTexture2D", &MaterialTextureSetter::targetTexture2D);
    // Nothing ties the text to the template argument, so the two have to be kept in step by hand:
    // a wrong name would put one setter's operation under another's name.
    RegisterInvoke<MaterialAmbientSetter>("MaterialAmbientSetter");
    RegisterInvoke<MaterialColorSetter>("MaterialColorSetter");
    RegisterInvoke<MaterialTextureSetter>("MaterialTextureSetter");
}

}  // namespace Ploma
