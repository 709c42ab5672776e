#pragma once
#include <memory>

namespace Halden {

// The input of one run: the touches, mouse and keys of the frame and the
// events queued for the next. The engine owns one and makes it current while
// it runs; Input's static calls reach the current one. With no engine alive
// they reach a resting state of the process, which tests of the input layer
// feed directly.
class InputState {
public:
    InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;
    // Stops being current if it is.
    ~InputState();

    static InputState& Current();
    // Called by the owner; nullptr goes back to the resting state.
    static void SetCurrent(InputState* state);

    struct Data;  // defined with Input
    Data& data() { return *data_; }

private:
    std::unique_ptr<Data> data_;
};

}  // namespace Halden
