/*
 * Turns each frame's touches and left mouse button into button clicks. Update calls Process, which
 * sends downs to Press and ups to Release; both find the button under the point through ButtonAt,
 * which takes the first hit of RaycastAll. presses_ carries the button held by a pointer from one
 * frame to the next. Enabled systems also sit in one shared list, which current() reads and
 * ForgetPresses walks, so a button that goes away has to be reported there while a press on it may
 * still be held.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasRegistry.hpp"
#include "platform/ui/Graphic.hpp"

namespace Halden {
namespace {

// Shares presses_ with the touches' finger ids, so it must differ from all of them for the mouse
// to stay a pointer of its own.
constexpr int MOUSE_POINTER = -1;

std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

}  // namespace

EventSystem::EventSystem() {
    presses_.reserve(Input::MAX_TOUCHES + 1);
    graphics_.reserve(64);
    hits_.reserve(16);
}

// Copies the base but no presses, so a copy starts with nothing held. The reserves are repeated
// because its lists start out empty too.
EventSystem::EventSystem(const EventSystem& other) : ComponentBase(other) {
    presses_.reserve(Input::MAX_TOUCHES + 1);
    graphics_.reserve(64);
    hits_.reserve(16);
}

EventSystem* EventSystem::current() {
    auto& systems = Enabled();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() {
    auto& systems = Enabled();
    // Erasing first keeps one entry per system and moves a re-enabled one to the back, where
    // current() looks.
    std::erase(systems, this);
    systems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    // A pointer released after the system is enabled again then finds no press and clicks nothing.
    presses_.clear();
}

void EventSystem::Update(float deltaTime) {
    (void)deltaTime;
    Process();
}

void EventSystem::Process() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
                Release(touch.fingerId, touch.position, true);
                break;
            case TouchPhase::Canceled:
                Release(touch.fingerId, touch.position, false);
                break;
            default:
                break;
        }
    }
    // Down is handled before up, so a mouse click that starts and ends within one frame still
    // counts.
    if (Input::GetMouseButtonDown(0)) {
        Press(MOUSE_POINTER, Input::mousePosition());
    }
    if (Input::GetMouseButtonUp(0)) {
        Release(MOUSE_POINTER, Input::mousePosition(), true);
    }
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    results.clear();
    Scene* scene = sceneObject() != nullptr ? sceneObject()->scene() : nullptr;
    CanvasRegistry* registry = scene != nullptr ? scene->FindService<CanvasRegistry>() : nullptr;
    if (registry == nullptr) {
        return;
    }
    const std::vector<Canvas*>& canvases = registry->canvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas* canvas = *c;
        graphics_.clear();
        canvas->GetGraphicsInDrawOrder(graphics_);
        // Testing before the decrement lets the unsigned index stop at 0 and skips an empty list.
        // Three graphics are tried as 2, 1, 0, and that draw index goes into the result.
        for (std::size_t i = graphics_.size(); i-- > 0;) {
            Graphic* g = graphics_[i];
            if (g->Raycast(pointer.position)) {
                results.push_back(RaycastResult{g->sceneObject(), g, canvas, canvas->sortingOrder,
                                                static_cast<int>(i), pointer.position});
            }
        }
    }
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPosition) {
    RaycastAll(PointerEventData{MOUSE_POINTER, screenPosition}, hits_);
    return !hits_.empty();
}

Button* EventSystem::ButtonAt(glm::vec2 screenPosition) {
    RaycastAll(PointerEventData{MOUSE_POINTER, screenPosition}, hits_);
    if (hits_.empty()) {
        return nullptr;
    }
    // The topmost hit alone decides: a graphic with no button at or above it blocks a button drawn
    // beneath it.
    return hits_.front().sceneObject->GetComponentInParent<Button>();
}

void EventSystem::Press(int pointerId, glm::vec2 position) {
    // A pointer holds at most one press. A new down drops the old one even when it lands on no
    // button.
    std::erase_if(presses_, [&](const PointerPress& p) { return p.pointerId == pointerId; });
    if (Button* button = ButtonAt(position)) {
        presses_.push_back({pointerId, button});
    }
}

void EventSystem::Release(int pointerId, glm::vec2 position, bool click) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const PointerPress& p) { return p.pointerId == pointerId; });
    if (it == presses_.end()) {
        return;
    }
    Button* pressed = it->button;
    // Dropped before the click, because a click handler that disables this system or forgets
    // presses changes presses_, which would leave the iterator invalid.
    presses_.erase(it);
    if (click && ButtonAt(position) == pressed) {
        pressed->Click();
    }
}

Button* EventSystem::pressedButton(int pointerId) const {
    for (const PointerPress& p : presses_) {
        if (p.pointerId == pointerId) {
            return p.button;
        }
    }
    return nullptr;
}

void EventSystem::ForgetPresses(const Button* button) {
    for (EventSystem* system : Enabled()) {
        std::erase_if(system->presses_, [&](const PointerPress& p) { return p.button == button; });
    }
}

}  // namespace Halden
