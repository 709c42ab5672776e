/*
 * Turns single-touch events into a floating stick and sends its direction out on the bus. Each
 * touch goes through ToCanvas, moves one or both image rects, and GetPosRatio then reads the
 * direction back from the knob's rect, so that anchored position is the stick's whole state. A
 * begin shows and places the base, moves count while the base is active, and an end or cancel
 * hides it. The rects and the canvas are looked up once in the constructor and kept as raw
 * pointers, so the pad's UI must outlive this system.
 */
#include "game/shell/VirtualPadUISystem.hpp"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Screen.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiImage.hpp"

namespace Ploma {
namespace {

Halden::RectTransform* RectOf(Halden::UiImage* image, const char* what) {
    Halden::Check(image != nullptr, what);
    Halden::RectTransform* rect = image->rectTransform();
    Halden::Check(rect != nullptr, "VirtualPadUISystem: a pad image has no RectTransform");
    return rect;
}

VirtualPadUI* Checked(VirtualPadUI* ui) {
    Halden::Check(ui != nullptr, "VirtualPadUISystem: no VirtualPadUI given");
    return ui;
}

// Tolerates a null pad or image because HalfOfScreen calls it on the raw constructor argument,
// before Checked has run.
Halden::Canvas* CanvasOf(const VirtualPadUI* ui) {
    const Halden::UiImage* paddle = ui != nullptr ? ui->paddleImage : nullptr;
    return paddle != nullptr && paddle->sceneObject() != nullptr
               ? paddle->sceneObject()->GetComponentInParent<Halden::Canvas>()
               : nullptr;
}

glm::vec2 HalfOfScreen(const VirtualPadUI* ui) {
    const Halden::Canvas* canvas = CanvasOf(ui);
    const glm::vec2 size = canvas != nullptr ? canvas->size()
                                             : glm::vec2(static_cast<float>(Halden::Screen::width),
                                                         static_cast<float>(Halden::Screen::height));
    return size * 0.5f;
}

}  // namespace

// Members initialise in declaration order: the half size first, then the checked pad, then the
// rects that dereference it. Inside the initialisers the name virtualPadUI means the parameter,
// not the member.
VirtualPadUISystem::VirtualPadUISystem(VirtualPadUI* virtualPadUI)
    : HALF_OF_SCREENSIZE(HalfOfScreen(virtualPadUI)),
      virtualPadUI(Checked(virtualPadUI)),
      paddleRect_(RectOf(virtualPadUI->paddleImage, "VirtualPadUISystem: VirtualPadUI has no paddleImage")),
      stickRect_(RectOf(virtualPadUI->stickImage, "VirtualPadUISystem: VirtualPadUI has no stickImage")),
      canvas_(CanvasOf(virtualPadUI)) {
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
}

VirtualPadUISystem::~VirtualPadUISystem() {
    // The provider's lambda captures this, so its registration is released while the rects it
    // reads still exist.
    stateProvider_.Reset();
}

void VirtualPadUISystem::ReportState(nlohmann::json& snapshot) const {
    const Halden::Rect rect = paddleRect_->screenRect();
    const glm::vec2 centre = rect.center();
    snapshot["pad"] = {{"shown", virtualPadUI->paddleImage->sceneObject()->activeInHierarchy()},
                       {"center", {centre.x, centre.y}},
                       {"size", {rect.size.x, rect.size.y}}};
}

void VirtualPadUISystem::SetupEvents() {
    gameEvent->onOneTouchBegin.Subscribe<&VirtualPadUISystem::SetVirtualPad>(this);
    gameEvent->onOneTouchEnded.Subscribe<&VirtualPadUISystem::RemoveVirtualPad>(this);
    // A touch the system takes away (a browser's touch-cancel) ends the drive
    // as a lift does; otherwise the tractor drives on with no finger down.
    gameEvent->onOneTouchCanceled.Subscribe<&VirtualPadUISystem::RemoveVirtualPad>(this);
    gameEvent->onOneTouchMove.Subscribe<&VirtualPadUISystem::MoveVirtualPad>(this);
}

void VirtualPadUISystem::SetVirtualPad(glm::vec3 touchPos) {
    virtualPadUI->paddleImage->sceneObject()->SetActive(true);
    // Centred before the ratio is read, so activation goes out as (0, 0) and not as the last
    // drag's direction.
    stickRect_->anchoredPosition = glm::vec2(0.0f);
    // Touches count from the screen's corner, anchored positions from its centre. With a half size
    // of (540, 960), a touch at (700, 500) puts the base at (160, -460).
    paddleRect_->anchoredPosition = ToCanvas(touchPos) - HALF_OF_SCREENSIZE;
    if (gameEvent->OnVirtualPadActivated.handlerCount() > 0) {
        gameEvent->OnVirtualPadActivated(GetPosRatio());
    }
}

void VirtualPadUISystem::MoveVirtualPad(glm::vec3 touchPos) {
    // A move that arrives while the base is hidden neither drags the knob nor sends a direction.
    if (!virtualPadUI->paddleImage->sceneObject()->activeSelf()) {
        return;
    }
    glm::vec2 d = ToCanvas(touchPos) - HALF_OF_SCREENSIZE - paddleRect_->anchoredPosition;
    // Squared, so a finger exactly on the rim is left as it is.
    if (glm::dot(d, d) > PAD_RADIUS * PAD_RADIUS) {
        // The length is above PAD_RADIUS here, so normalize cannot get a zero vector. An offset of
        // (300, 400) is 500 long, becomes (60, 80) and goes out as (0.6, 0.8).
        d = glm::normalize(d) * PAD_RADIUS;
    }
    stickRect_->anchoredPosition = d;
    if (gameEvent->OnVirtualPadMoved.handlerCount() > 0) {
        gameEvent->OnVirtualPadMoved(GetPosRatio());
    }
}

void VirtualPadUISystem::RemoveVirtualPad(glm::vec3 touchPos) {
    (void)touchPos;
    virtualPadUI->paddleImage->sceneObject()->SetActive(false);
    // The knob stays where it was, so listeners get the last direction.
    if (gameEvent->OnVirtualPadDeactivated.handlerCount() > 0) {
        gameEvent->OnVirtualPadDeactivated(GetPosRatio());
    }
}

glm::vec2 VirtualPadUISystem::ToCanvas(glm::vec3 touchPos) const {
    const glm::vec2 screen(touchPos.x, touchPos.y);
    // The pixel fallback matches the one in HalfOfScreen, so the two can be subtracted in the same
    // unit.
    return canvas_ != nullptr ? canvas_->ScreenToCanvasPoint(screen) : screen;
}

glm::vec2 VirtualPadUISystem::GetPosRatio() const {
    return stickRect_->anchoredPosition / PAD_RADIUS;
}

}  // namespace Ploma
