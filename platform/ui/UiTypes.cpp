/*
 * Ties the authored names of the UI components and their fields to the C++ members that hold them,
 * in one pass over the shared TypeRegistry. RegisterUiTypes takes the enum and the plain value
 * type first, then the components, and uses RegisterLayoutGroup to give both layout groups one
 * field list. The FieldCodec specialisation lets a button's onClick be read and remapped as an
 * EventList. SetInteractable goes into EventOperations instead, the table of operations that
 * authored callbacks can name.
 */
#include "platform/ui/UiTypes.hpp"

#include "platform/scene/EventList.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/DebugRunButton.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/KeepInside.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SafeArea.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"
#include "platform/ui/WorldLabel.hpp"

namespace Halden {

// A button's onClick is authored as a plain callback list.
template <>
struct FieldCodec<ButtonClickedEvent> {
    // Goes with Remap below: the wrapped list can refer to objects, and a clone needs those
    // references redirected through its CloneMap.
    static constexpr bool MAY_REFERENCE = true;
    // Fills field.authored alone, so whatever else the event holds is left as it was.
    static void Read(ButtonClickedEvent& field, const nlohmann::json& value, LoadContext& ctx) {
        FieldCodec<EventList>::Read(field.authored, value, ctx);
    }
    static void Remap(ButtonClickedEvent& field, const CloneMap& map) {
        FieldCodec<EventList>::Remap(field.authored, map);
    }
};

namespace {

// T must offer these five members. VerticalLayoutGroup inherits them, so &T::padding points into a
// base class; stating the value type lets it convert to a member pointer of T. The template
// keyword is required because the builder's type depends on T.
template <class T>
void RegisterLayoutGroup(std::string name) {
    TypeRegistry::Instance()
        .Register<T, Component>(std::move(name))
        .template Field<RectOffset>("padding", &T::padding)
        .template Field<float>("spacing", &T::spacing)
        .template Field<TextAnchor>("childAlignment", &T::childAlignment)
        .template Field<bool>("childControlWidth", &T::childControlWidth)
        .template Field<bool>("childControlHeight", &T::childControlHeight);
}

}  // namespace

void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The numbers must follow the enumerator order in TextAnchor, which counts from 0: row times 3
    // plus column, so LowerCenter is 2 * 3 + 1 = 7. An enumerator added in the middle shifts the
    // later ones but not this table.
    registry.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                     {"UpperCenter", 1},
                                                     {"UpperRight", 2},
                                                     {"MiddleLeft", 3},
                                                     {"MiddleCenter", 4},
                                                     {"MiddleRight", 5},
                                                     {"LowerLeft", 6},
                                                     {"LowerCenter", 7},
                                                     {"LowerRight", 8}});
    // Registered without Component as its base: it is a value inside a field such as "padding",
    // not something attached to an object.
    registry.Register<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);

    registry.Register<RectTransform, Component>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Register<Canvas, Component>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    registry.Register<CanvasScaler, Component>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("unitsPerDp", &CanvasScaler::unitsPerDp)
        .Field("minimumResolution", &CanvasScaler::minimumResolution)
        .Field("desktopScale", &CanvasScaler::desktopScale);
    registry.Register<SafeArea, Component>("SafeArea");
    registry.Register<KeepInside, Component>("KeepInside")
        .Field("margins", &KeepInside::margins)
        .Field("inSafeArea", &KeepInside::inSafeArea);
    // Without a target the pointer stays null, and WorldLabel::Follow returns early with
    // onScreen() false. The onScreen_ flag is worked out each time and so is not a field here.
    registry.Register<WorldLabel, Component>("WorldLabel")
        .Field("target", &WorldLabel::target)
        .Field("worldOffset", &WorldLabel::worldOffset)
        .Field("screenOffset", &WorldLabel::screenOffset);
    registry.Register<CanvasGroup, Component>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    // Authored as "Image", not by the class name. Color and raycastTarget come from a base class,
    // hence the stated value types.
    registry.Register<UiImage, Component>("Image")
        .Field<glm::vec4>("color", &UiImage::color)
        .Field<bool>("raycastTarget", &UiImage::raycastTarget)
        .Field("sprite", &UiImage::sprite)
        .Field("cornerRadius", &UiImage::cornerRadius);
    registry.Register<Text, Component>("Text")
        .Field<glm::vec4>("color", &Text::color)
        .Field<bool>("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text_)
        .Field("key", &Text::key_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("richText", &Text::richText_)
        .Field("wrap", &Text::wrap)
        .Field("fitToRect", &Text::fitToRect)
        .Field("minFontSize", &Text::minFontSize);

    // The onClick field uses the FieldCodec specialisation above, which has to be declared before
    // this line makes the compiler instantiate it.
    registry.Register<Button, Component>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    RegisterLayoutGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterLayoutGroup<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<EventSystem, Component>("EventSystem");
    registry.Register<DebugRunButton, Component>("DebugRunButton")
        .Required("button", &DebugRunButton::button);

    // Authored callbacks that lock or unlock a button, or a whole group.
    EventOperations::Register("SetInteractable", [](SceneObject& target, const std::string& argument) {
        // Just the exact word "false" locks; "true", "False" or "0" all unlock.
        const bool on = argument != "false";
        // The two lookups are independent: an object with both a button and a group has both
        // switched, and one with neither is left alone without a message.
        if (auto* button = target.GetComponent<Button>()) {
            button->interactable = on;
        }
        if (auto* group = target.GetComponent<CanvasGroup>()) {
            group->interactable = on;
        }
    });
}

}  // namespace Halden
