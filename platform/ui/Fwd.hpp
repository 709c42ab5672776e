/*
 * Declares the UI types by name, so headers can use pointers and references to them without
 * including their definitions.
 */
#pragma once

namespace Halden {
class Button;
class ButtonClickedEvent;
class Canvas;
class CanvasGroup;
class CanvasRegistry;
class CanvasScaler;
class EventSystem;
class Font;
class Graphic;
class HorizontalLayoutGroup;
class LayoutGroup;
class RectTransform;
class SafeArea;
class Text;
class UiImage;
class VerticalLayoutGroup;
class WorldLabel;
struct RaycastResult;
struct Rect;
}  // namespace Halden
