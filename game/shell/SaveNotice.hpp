#pragma once
#include <string_view>

#include "platform/base/StateProviders.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Halden {
class SceneObject;
class Text;
}  // namespace Halden

namespace Ploma {

// A calm note on the HUD while the progress cannot be kept (a full disk or
// storage, blocked storage, a folder that cannot be written), and a short
// one once saving works again. It reports as "save" in the state snapshot:
// {"ok": bool, "error": why or null, "notice": the text shown or null}.
class SaveNotice : public Halden::ComponentBase<SaveNotice, Halden::Behaviour> {
public:
    // The string tables' keys of the notes.
    static constexpr std::string_view CANNOT_SAVE = "save.cannotSave";
    static constexpr std::string_view SAVING_AGAIN = "save.savingAgain";
    static constexpr float SAVING_AGAIN_SHOWN = 4.0f;  // seconds

    // External Components
    Halden::SceneObject* panel = nullptr;  // shown with a note, hidden without
    Halden::Text* label = nullptr;

    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    static void RegisterType();

private:
    // Shows the note of `key`; an empty key hides the panel.
    void Show(std::string_view key);
    void ReportState(nlohmann::json& snapshot) const;

    bool failing_ = false;
    float againLeft_ = 0.0f;  // how long SAVING_AGAIN stays
    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
