#pragma once

namespace Halden {

class Transform;

// Told when a transform's world placement goes stale (it or one above it
// moved, or it changed parent), so that a cache of world values elsewhere,
// such as the draw list's matrices, is refreshed only for what moved. A
// watch is told once per move from a settled placement: further moves before
// anyone reads the placement again are not reported. Copies watch nothing.
class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing
    TransformWatch& operator=(const TransformWatch&) { return *this; }
    virtual ~TransformWatch();

    Transform* watched() const { return watched_; }

protected:
    virtual void OnTransformMoved() = 0;

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    TransformWatch* next_ = nullptr;
};

}  // namespace Halden
