/*
 * Watches the progress singleton's save problem frame by frame and shows a note on a panel when
 * saving starts to fail or works again. Update compares the problem with failing_, so it acts on a
 * change only, or else runs down the time of the short note. ReportState reads the problem afresh
 * and reports it beside the text on show.
 */
#include "game/shell/SaveNotice.hpp"

#include <nlohmann/json.hpp>

#include "framework/services/save/Singleton.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

void SaveNotice::Start() {
    panel->SetActive(false);
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
}

void SaveNotice::OnDestroy() {
    stateProvider_.Reset();
}

void SaveNotice::Show(std::string_view key) {
    if (key.empty()) {
        panel->SetActive(false);
        return;
    }
    // The text is set before the panel appears, so an earlier note is not shown with it.
    label->SetKey(key);
    panel->SetActive(true);
}

void SaveNotice::Update(float deltaTime) {
    Orvane::Singleton* progress = Orvane::Singleton::instance.get();
    if (progress == nullptr) {
        return;
    }
    // A save the writer thread finished is shown as soon as it is known, not at the next save.
    progress->CollectWrites();
    const bool failing = !progress->saveProblem().empty();
    if (failing != failing_) {
        failing_ = failing;
        // A failure gets no countdown, so its note stays until saving works. Setting 0 also ends a
        // countdown still running from the last recovery, which would otherwise hide the new note.
        againLeft_ = failing ? 0.0f : SAVING_AGAIN_SHOWN;
        Show(failing ? CANNOT_SAVE : SAVING_AGAIN);
    } else if (againLeft_ > 0.0f) {
        againLeft_ -= deltaTime;
        if (againLeft_ <= 0.0f) {
            Show({});
        }
    }
}

void SaveNotice::ReportState(nlohmann::json& snapshot) const {
    const Orvane::Singleton* progress = Orvane::Singleton::instance.get();
    const std::string problem = progress != nullptr ? progress->saveProblem() : std::string();
    snapshot["save"] = {
        {"ok", problem.empty()},
        {"error", problem.empty() ? nlohmann::json(nullptr) : nlohmann::json(problem)},
        {"notice", panel->activeSelf() ? nlohmann::json(label->text()) : nlohmann::json(nullptr)},
    };
}

void SaveNotice::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<SaveNotice, Halden::Component>("SaveNotice")
        .Required("panel", &SaveNotice::panel)
        .Required("label", &SaveNotice::label);
}

}  // namespace Ploma
