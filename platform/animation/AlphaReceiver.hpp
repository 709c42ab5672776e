#pragma once

namespace Halden {

// A component whose opacity an animator may tween ("Alpha" tracks): canvas
// groups, images. Renderers and sprites without it are faded through their
// colour's alpha instead.
class AlphaReceiver {
public:
    virtual ~AlphaReceiver() = default;
    virtual float animatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace Halden
