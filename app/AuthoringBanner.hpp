#pragma once
#include <string>

namespace Halden {
class Scene;
}

namespace PlomaApp {

// What `--watch` shows over the game while the authored files have a fault:
// a dark red band at the top of the screen with the load error (file, JSON
// path, what was expected), on a canvas of its own above everything else.
// It lives in the scene it was put in, so a reload takes it away.
class AuthoringBanner {
public:
    static constexpr const char* OBJECT_NAME = "AuthoringError";
    static constexpr const char* TITLE = "The assets have a fault; playing on with the last good files:";

    static void Show(Halden::Scene& scene, const std::string& error);
    static void Hide(Halden::Scene& scene);
};

}  // namespace PlomaApp
