#pragma once
#include "platform/device/FileExchange.hpp"

namespace PlomaApp {

// Files in the browser: Offer downloads one, Pick opens the file picker
// (the tap that asked for it is still the page's latest user gesture, so
// the browser allows it) and answers on a later frame once the file is read.
class WebFileExchange final : public Halden::FileExchange {
public:
    Result Offer(std::string_view name, std::string_view text) override;
    void Pick(std::string_view name, Picked done) override;
    void CancelPick() override;

    // The page's answer: the picked file's text, or why it could not be read.
    void Answer(Result result);

private:
    Picked waiting_;
};

}  // namespace PlomaApp
