#pragma once
#include "platform/scene/Behaviour.hpp"

namespace Halden {
class UiImage;
}  // namespace Halden

namespace Ploma {

// The floating stick's two images, authored on the pad's UI object.
class VirtualPadUI : public Halden::ComponentBase<VirtualPadUI, Halden::Behaviour> {
public:
    VirtualPadUI();
    VirtualPadUI(const VirtualPadUI& other);
    VirtualPadUI& operator=(const VirtualPadUI&) = delete;
    ~VirtualPadUI() override;

    // The knob: a child of the pad base, placed from the base's centre.
    Halden::UiImage* stickImage = nullptr;
    // The base, anchored at the screen centre; its object is active exactly
    // while the pad is shown.
    Halden::UiImage* paddleImage = nullptr;
};

}  // namespace Ploma
