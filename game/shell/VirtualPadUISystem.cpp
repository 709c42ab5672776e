#include "game/shell/VirtualPadUISystem.hpp"

#include <glm/geometric.hpp>

#include "framework/bus/GameEvent.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Screen.hpp"
#include "platform/scene/SceneObject.hpp"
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

}  // namespace

VirtualPadUISystem::VirtualPadUISystem(VirtualPadUI* virtualPadUI)
    : HALF_OF_SCREENSIZE(static_cast<float>(Halden::Screen::width) * 0.5f,
                         static_cast<float>(Halden::Screen::height) * 0.5f),
      virtualPadUI(Checked(virtualPadUI)),
      paddleRect_(RectOf(virtualPadUI->paddleImage, "VirtualPadUISystem: VirtualPadUI has no paddleImage")),
      stickRect_(RectOf(virtualPadUI->stickImage, "VirtualPadUISystem: VirtualPadUI has no stickImage")) {}

VirtualPadUISystem::~VirtualPadUISystem() = default;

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
    stickRect_->anchoredPosition = glm::vec2(0.0f);
    paddleRect_->anchoredPosition = glm::vec2(touchPos.x, touchPos.y) - HALF_OF_SCREENSIZE;
    if (gameEvent->OnVirtualPadActivated.handlerCount() > 0) {
        gameEvent->OnVirtualPadActivated(GetPosRatio());
    }
}

void VirtualPadUISystem::MoveVirtualPad(glm::vec3 touchPos) {
    if (!virtualPadUI->paddleImage->sceneObject()->activeSelf()) {
        return;
    }
    glm::vec2 d = glm::vec2(touchPos.x, touchPos.y) - HALF_OF_SCREENSIZE - paddleRect_->anchoredPosition;
    // Squared, so a finger exactly on the rim is left as it is.
    if (glm::dot(d, d) > PAD_RADIUS * PAD_RADIUS) {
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

glm::vec2 VirtualPadUISystem::GetPosRatio() const {
    return stickRect_->anchoredPosition / PAD_RADIUS;
}

}  // namespace Ploma
