// ploma_trade_shots OUT WxH RATIO [TOP BOTTOM]: plays a harvest and its sale
// in the game scene on a screen of W x H pixels at RATIO pixels per point
// (with TOP and BOTTOM pixels of notch and home bar) and writes
// OUT-loaded.png and OUT-sale.png.
#include <cstdio>
#include <string>

#include "app/ShotSession.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/runtime/Engine.hpp"
#include "tools/trade_shots/TradeScript.hpp"

int main(int argc, char** argv) {
    PlomaApp::ShotSession session("ploma_trade_shots");
    if (const int failed = session.Open(argc, argv, PLOMA_ASSETS_DIR); failed != 0) {
        return failed;
    }
    if (!session.StartGame({}, 60)) {
        return 1;
    }

    PlomaTools::TradeScript script(session.engine(), session.backend());
    const char* failure = nullptr;
    bool wrote = true;
    const bool played =
        script.Play([&](const char* moment) { wrote = session.Write(moment) && wrote; }, failure);
    if (!played) {
        std::fprintf(stderr, "ploma_trade_shots: %s\n", failure);
        return 1;
    }
    return wrote ? 0 : 1;
}
