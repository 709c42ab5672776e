#pragma once

namespace Halden {
class Button;
class ButtonClickedEvent;
class Canvas;
class CanvasGroup;
class CanvasRegistry;
class EventSystem;
class Font;
class Graphic;
class HorizontalLayoutGroup;
class LayoutGroup;
class RectTransform;
class Text;
class UiImage;
class VerticalLayoutGroup;
struct RaycastResult;
struct Rect;
}  // namespace Halden
