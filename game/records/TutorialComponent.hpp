#pragma once
#include <string_view>
#include <vector>

#include "framework/ecs/IComponent.hpp"

namespace Halden {
class Animator;
class CanvasGroup;
class Text;
}  // namespace Halden

namespace Ploma {

class TutorialData;

// The tutorial's pointer marker (its transform is where it points) and the
// progress through the current level's steps.
class TutorialComponent : public Orvane::IComponent {
public:
    class TutorialRuntime {
    public:
        explicit TutorialRuntime(TutorialData* data) : tutorial(data) {}

        TutorialData* tutorial;
        bool isStarted = false;
        bool isFulfilled = false;
    };

    // Properties
    Halden::Animator* animator = nullptr;
    std::vector<TutorialData*> tutorialDatas;  // replaced by the level's steps at level set-up
    // Optional: a line of the screen's hint bar, set to the shown step's hint.
    Halden::Text* hintText = nullptr;
    Halden::CanvasGroup* hintGroup = nullptr;  // shown while there is a hint

    // Runtime Data
    std::vector<TutorialRuntime> tutorialRuntimes;
    float delayTime = 0.0f;
    float peekTime = 0.0f;
    bool isFinished = false;

    void ResetRuntimeData();
    // An empty hint hides the bar.
    void ShowHint(std::string_view hint) const;

    static void RegisterType();
};

}  // namespace Ploma
