#pragma once
#include <glm/vec3.hpp>

#include "framework/services/touch/TouchInfo.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"

namespace Orvane {

// Turns the first finger (or the mouse) into bus notifications with screen
// positions: begin, move, stay, end, cancel, double tap and long press; also
// measures a two-finger pinch. Runs first in the frame, so touch reactions
// happen before any other system's frame work.
class TouchSystem : public AGameSystem, public IUpdateSystem {
public:
    static constexpr float DoubleTapSecond = 0.3f;
    static constexpr float LongTouchSecond = 0.78f;
    // Largest movement per frame, in pixels, that still counts as holding still.
    static constexpr float LongTouchPermitDelta = 3.0f;
    // What the arrow keys stand in for when there is no touch screen.
    static constexpr float KEYBOARD_PINCH_DELTA = 10.0f;

    TouchSystem();
    ~TouchSystem() override;

    // Change of the finger distance this frame; positive when they spread.
    float PinchDelta = 0.0f;
    bool isEnabled = true;

    void SetupEvents() override;
    void OnEnableTouch(bool _enable);
    void OnUpdate(float deltaTime) override;

protected:
    // Announcements, each raised with the position when it has handlers;
    // a subclass may react differently.
    virtual void OnOneTouchMoved(glm::vec3 pos);
    virtual void OnOneTouchStayed(glm::vec3 pos);
    virtual void OnOneTouchEnded(glm::vec3 pos);
    virtual void OnOneTouchCanceled(glm::vec3 pos);
    virtual void OnDoubleTap(glm::vec3 pos);
    virtual void OnLongTouchBegin(glm::vec3 pos);
    void OnOneTouchBegan(glm::vec3 pos);

    void checkDoubleTap();
    void checkDeltaPos();
    void checkLongTouch(float deltaTime);
    void checkPinch();
    void prevPosUpdate();

    TouchInfo info = TouchInfo::Began;
    TouchInfo info2 = TouchInfo::Began;
    glm::vec3 touchPos{0.0f};
    glm::vec3 touchPos2{0.0f};
    // Positions in the last frame that had a touch.
    glm::vec3 prevTouchPos{0.0f};
    glm::vec3 prevTouchPos2{0.0f};
    glm::vec3 deltaPos{0.0f};
    glm::vec3 deltaPos2{0.0f};
    float betweenMag = 0.0f;
    float prevBetweenMag = 0.0f;

    bool isDoubleTapCheck = false;  // a first tap was seen and the window is open
    float doubleTapCheckSec = 0.0f;
    bool isLongTouchCheck = false;  // the current press is being timed
    float longTouchCheckSec = 0.0f;
};

}  // namespace Orvane
