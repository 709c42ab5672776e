#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/ui/RaycastResult.hpp"

namespace Halden {

class Button;
class Graphic;

// Pointer hits on the scene's canvases, and button clicks. Put one on an
// object of each scene with buttons: every frame it reads Input, and a
// touch or the left mouse button that goes down and comes up over the same
// button clicks it. Touches and the mouse are independent pointers.
class EventSystem : public ComponentBase<EventSystem, Behaviour> {
public:
    EventSystem();
    EventSystem(const EventSystem& other);

    // The most recently enabled event system; nullptr when there is none,
    // in which case nobody can say what is under a pointer.
    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;

    // The press and click handling of one frame, from Input's current state.
    void Process();

    // Every graphic that takes the hit at the pointer (see Graphic::Raycast),
    // topmost first: canvases by descending sortingOrder, then the later drawn.
    // `results` is cleared first.
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results);
    // Whether a pointer at `screenPosition` is over a UI element.
    bool IsPointerOverUI(glm::vec2 screenPosition);

    // The button a pointer went down on, while it is held.
    Button* pressedButton(int pointerId) const;
    // Drops presses on `button` in every event system (it is going away).
    static void ForgetPresses(const Button* button);

private:
    struct PointerPress {
        int pointerId = 0;
        Button* button = nullptr;
    };

    // The button that takes a click at this point: the nearest one at or
    // above the topmost graphic hit.
    Button* ButtonAt(glm::vec2 screenPosition);
    void Press(int pointerId, glm::vec2 position);
    void Release(int pointerId, glm::vec2 position, bool click);

    std::vector<PointerPress> presses_;
    // Scratch lists, kept so a frame allocates nothing.
    std::vector<Graphic*> graphics_;
    std::vector<RaycastResult> hits_;
};

}  // namespace Halden
