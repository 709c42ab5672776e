// The language button of the settings panel in the real scene, pressed by a finger.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/RawInputEvent.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/GameSceneFixture.hpp"

using Halden::RawInputEvent;

namespace {

// Runs the game in the fixture's scene and reaches the language setting only through queued
// pointer events, so a press takes the same route as a player's.
class LanguageSettingTest : public PlomaTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        StartGame(Phone(), 60);  // past the fade-in
    }
    // The aim is the centre of the object's rectangle as laid out at this moment. Down and up are
    // each followed by two frames, so the game sees the press before the lift. The path must name
    // an object with a RectTransform, since the results are dereferenced at once.
    void Tap(const std::string& object) {
        const glm::vec2 at =
            engine->scene()->FindByPath(object)->GetComponent<Halden::RectTransform>()->screenRect().center();
        backend->QueueInput(
            RawInputEvent{.kind = RawInputEvent::Kind::PointerDown, .pointerId = 0, .position = at});
        backend->RunFrames(*engine, 2);
        backend->QueueInput(
            RawInputEvent{.kind = RawInputEvent::Kind::PointerUp, .pointerId = 0, .position = at});
        backend->RunFrames(*engine, 2);
    }
    // Returns the live component rather than a copy of its text, so each call reads what the label
    // shows after the latest tap.
    const Halden::Text& Label(const std::string& object) const {
        return *engine->scene()->FindByPath(object)->GetComponent<Halden::Text>();
    }
};

TEST_F(LanguageSettingTest, EachPressShowsTheNextLanguageEverywhereAndKeepsIt) {
    const std::string language = "Canvas/SafeArea/Settings/Panel/Card/LanguageButton/Label";
    Tap("Canvas/SafeArea/Settings/SettingsButton");
    EXPECT_EQ(Label(language).text(), "Language: English");

    Tap("Canvas/SafeArea/Settings/Panel/Card/LanguageButton");
    EXPECT_EQ(Label(language).text(), "Sprache: Deutsch");
    EXPECT_EQ(store.GetString("Language").value, "de");
    // Texts set by the scene, by the settings and by the game's systems all follow.
    EXPECT_EQ(Label("Canvas/SafeArea/Settings/Panel/Card/Title").text(), "Einstellungen");
    EXPECT_EQ(Label("Canvas/SafeArea/Settings/Panel/Card/SoundButton/Label").text(), "Ton: An");
    EXPECT_EQ(Label("Canvas/SafeArea/LevelIndicator/Name").text(), "Sonnenwiese");
    EXPECT_EQ(Label("Canvas/Panels/Upgrades/Body/Buttons/Speed/Title").text(), "Schnellere Traktoren");

    // Four more presses close the circle of five languages: German came first, then Spanish,
    // French, Brazilian Portuguese and English again. The French label has a no-break space before
    // its colon.
    for (const char* next :
         {"Idioma: Español", "Langue\u00a0: Français", "Idioma: Português (Brasil)", "Language: English"}) {
        Tap("Canvas/SafeArea/Settings/Panel/Card/LanguageButton");
        EXPECT_EQ(Label(language).text(), next);
    }
    // Back at the start of the circle, the level's name and the kept code must have followed as
    // well.
    EXPECT_EQ(Label("Canvas/SafeArea/LevelIndicator/Name").text(), "Sunny Meadow");
    EXPECT_EQ(store.GetString("Language").value, "en");
}

}  // namespace
