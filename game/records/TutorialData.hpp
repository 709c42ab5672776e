#pragma once
#include <string>

#include "platform/reflect/Asset.hpp"

namespace Orvane {
class GameEvent;
}  // namespace Orvane

namespace Ploma {

class TutorialComponent;

// One step of a level's tutorial: after its delay, and once its show
// condition holds, the marker is placed at the step's goal and shown; the
// step is done when its condition holds.
class TutorialData : public Halden::Asset {
public:
    float Delay() const { return delay; }

    virtual bool CheckShowCondition(Orvane::GameEvent& gameEvent) const;
    // Shows the step's hint; the kinds place the marker first. The tutorial
    // system shows and hides the marker itself.
    virtual void ShowTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const;
    virtual bool CheckCondition(Orvane::GameEvent& gameEvent) const = 0;
    virtual void HideTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const;
    // The kind's name, for the state snapshot.
    virtual const char* Kind() const = 0;

    // Authored: seconds from the start, or from the previous step's end.
    float delay = 1.0f;
    // The string tables' key of what the hint bar says while the step is shown.
    std::string hint;

protected:
    template <class Builder>
    static Builder& RegisterCommon(Builder& builder) {
        return builder.template Field<float>("delay", &TutorialData::delay)
            .template Field<std::string>("hint", &TutorialData::hint);
    }
};

}  // namespace Ploma
