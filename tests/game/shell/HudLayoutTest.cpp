// The HUD and the panels as a player sees them on phones, a tablet, a phone
// on its side and a desktop: every text big enough and readable against what
// is drawn behind it, the panels clear of the money and the level box, and no
// two buttons over each other; the settings panel too, in long words and large text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SettingsMenu.hpp"
#include "platform/base/Screen.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/StringTable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiImage.hpp"
#include "tests/support/GameSceneFixture.hpp"

namespace {

using Halden::Rect;

// The dpi is 160 times the scale in the name, and the pixels are the named size times that scale:
// 390x844@3 gives 1170 by 2532 pixels at 480 dpi.
struct ScreenCase {
    const char* name;
    glm::ivec2 pixels;
    float dpi;
    bool touch;
    Halden::ScreenInsets safe{};  // notch and home bar, in pixels
};

// The contrast test picks its screen by index, as SCREENS[1], so a case put in before that one
// would change the screen it runs on.
const ScreenCase SCREENS[] = {
    {"phone 360x640@2", {720, 1280}, 320.0f, true},
    {"phone 390x844@3", {1170, 2532}, 480.0f, true},
    {"phone 390x844@3 with its notch", {1170, 2532}, 480.0f, true, {.top = 141.0f, .bottom = 102.0f}},
    {"tablet 820x1180@2", {1640, 2360}, 320.0f, true},
    {"phone on its side 844x390@3", {2532, 1170}, 480.0f, true},
    {"phone on its side 844x390@3 with its notch",
     {2532, 1170},
     480.0f,
     true,
     {.left = 141.0f, .right = 141.0f, .bottom = 63.0f}},
    {"desktop browser 1440x900", {1440, 900}, 160.0f, false},
};

// WCAG's relative luminance and contrast ratio.
float Luminance(glm::vec3 c) {
    const auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    // The weights add up to 1, so white comes to 1 and black to 0. The channels are expected
    // between 0 and 1.
    return 0.2126f * lin(c.x) + 0.7152f * lin(c.y) + 0.0722f * lin(c.z);
}
// The order of the colours doesn't matter, as the lighter one always goes on top. The ratio runs
// from 1 for equal colours to 21 for white on black (1.05 / 0.05), and the added 0.05 keeps black
// from dividing by zero.
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Blends by the alpha of the top colour and returns an opaque one: white at alpha 0.25 over black
// gives a grey of 0.25.
glm::vec3 Over(glm::vec4 top, glm::vec3 below) {
    return glm::vec3(top) * top.w + below * (1.0f - top.w);
}

// True when the shared area is more than half a pixel wide and high. Rects that merely touch, such
// as 0 to 100 beside 100 to 200, share a width of 0 and pass, as do edges that rounding pushes
// slightly over each other.
bool Overlap(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::min(a.max(), b.max());
    return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

struct Panel {
    // The root of the panel; the tests append "/Body" and "/Body/Close" to reach its parts.
    const char* path;
    // Ground coordinates: the second number is the world's z, not a height.
    glm::vec2 pad;  // where the tractor opens it
};
const Panel PANELS[] = {{"Canvas/Panels/PlotBuy", {-8.0f, 4.5f}}, {"Canvas/Panels/Upgrades", {0.0f, -12.6f}}};

class HudLayoutTest : public PlomaTest::GameSceneFixture {
protected:
    void Start(const ScreenCase& s) {
        // The insets are static, so they are set before the game starts and hold from its first
        // frame.
        Halden::Screen::safeInsets = s.safe;
        StartGame({.screenSize = s.pixels, .touchScreen = s.touch, .dpi = s.dpi}, 90);
    }
    // Clears the static insets, or the last screen's notch would stay for later tests in the same
    // process, among them those that call StartGame without setting any.
    void TearDown() override {
        Halden::Screen::safeInsets = {};
        PlomaTest::GameSceneFixture::TearDown();
    }
    Halden::SceneObject* Find(const char* path) const { return engine->scene()->FindByPath(path); }
    Rect ScreenRectOf(const char* path) const {
        return Find(path)->GetComponent<Halden::RectTransform>()->screenRect();
    }
    // A spending panel out, as the tractor stands on its pad (the upgrade
    // pad, the plot for sale), or back in, as it leaves for the yard.
    void ShowPanel(const Panel& panel, bool shown) {
        Halden::SceneObject* tractor = Find("Game/Tractors/SowingTractor");
        // The bus event names the car by its component, so it is fetched from the entity behind
        // the tractor's scene object.
        auto* car = tractor->GetComponent<Orvane::EntityComponent>()
                        ->owner()
                        ->GetComponent<Ploma::CarMovementComponent>();
        const glm::vec2 at = shown ? panel.pad : glm::vec2(0.0f, -3.0f);
        // The pad's second coordinate goes into z: {-8, 4.5} puts the tractor at x -8, y 0, z 4.5.
        tractor->transform().SetPosition({at.x, 0.0f, at.y});
        // The tractor is set down by hand and not driven, so its move is announced here. The
        // position is set first, so both agree when the listeners run.
        Bus().OnCarMoved(car, at);
        backend->RunFrames(*engine, 60);
        // After a second the panel must take input, or no longer take it. A failed ASSERT in a
        // helper leaves the helper alone, not the test that called it.
        ASSERT_EQ(Find(panel.path)->GetComponent<Halden::CanvasGroup>()->interactable, shown) << panel.path;
    }
    // What each text is drawn over: the images before it in the canvas's
    // draw order that hold its middle, over a world as light or as dark as
    // it gets (the worse of the two counts).
    void ExpectReadable(const std::string& when) const {
        // Rebuilds by calculation, without reading pixels, the colour behind each text: it starts
        // with the world and lays over it, in draw order, the images that come before the text.
        // Images drawn later are left out.
        const Halden::Canvas* canvas = Find("Canvas")->GetComponent<Halden::Canvas>();
        std::vector<Halden::Graphic*> graphics;
        canvas->GetGraphicsInDrawOrder(graphics);
        int checked = 0;
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const auto* text = dynamic_cast<const Halden::Text*>(graphics[i]);
            // An empty text shows nothing, so it is neither measured nor counted.
            if (text == nullptr || text->text().empty()) {
                continue;
            }
            // One point stands for the whole text: an image that covers just an edge of it has no
            // say.
            const glm::vec2 middle = text->rectTransform()->screenRect().center();
            // Above the highest possible ratio of 21, so the first world tried replaces it.
            float worst = 100.0f;
            // The two worlds differ only where the images let them through. White text on black at
            // alpha 0.5 reads at 21:1 over a black world, but over a white one the ground turns to
            // a grey of 0.5 and the ratio falls to about 4.0, which fails.
            for (const glm::vec3 world : {glm::vec3(1.0f), glm::vec3(0.0f)}) {
                glm::vec3 behind = world;
                for (std::size_t j = 0; j < i; ++j) {
                    const auto* image = dynamic_cast<const Halden::UiImage*>(graphics[j]);
                    if (image != nullptr && image->rectTransform()->screenRect().Contains(middle)) {
                        behind = Over(image->color, behind);
                    }
                }
                // The text's own alpha is blended in first, so a faded text is measured as faint
                // as it looks.
                worst = std::min(worst, Contrast(Over(text->color, behind), behind));
            }
            ++checked;
            EXPECT_GE(worst, 4.5f) << when << ": \"" << text->text() << "\" on "
                                   << text->sceneObject()->name() << " reads at " << worst << ":1";
        }
        // Guards against an empty pass: with no graphics found, the loop would check nothing and
        // report no failure.
        EXPECT_GT(checked, 10) << when;
    }
};

// Nothing a player reads is smaller than 33 units on the reference canvas
// (11 dp), whether it shows now or later.
TEST_F(HudLayoutTest, NoTextIsBelowTheFloor) {
    StartGame(Phone(), 2);
    // Walks the whole tree under the canvas with a stack in place of recursion. Inactive objects
    // are not skipped, unlike in the button walks further down, so the texts of closed panels are
    // measured too.
    std::vector<const Halden::SceneObject*> open = {Find("Canvas")};
    int texts = 0;
    while (!open.empty()) {
        const Halden::SceneObject* object = open.back();
        open.pop_back();
        if (const auto* text = object->GetComponent<Halden::Text>()) {
            ++texts;
            EXPECT_GE(text->fontSize(), 33.0f) << object->name() << " \"" << text->text() << "\"";
        }
        for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
            open.push_back(object->transform().GetChild(i)->sceneObject());
        }
    }
    EXPECT_GT(texts, 20);
}

// Every level's name fits the level box at the top left in every language
// (the test language's 40% longer texts too), and so do the made farms'
// names with a two-digit round.
TEST_F(HudLayoutTest, LevelNamesFitTheirBoxInEveryLanguage) {
    StartGame(Phone(), 2);
    Halden::Text& name = *Find("Canvas/SafeArea/LevelIndicator/Name")->GetComponent<Halden::Text>();
    // Read once, before any text is changed, so a box that grew with its text could not hide an
    // overflow.
    const float room = name.rectTransform()->rect().size.x;
    const std::vector<std::string> keys = {"level.sunnyMeadow", "level.appleOrchard", "level.windmillHill",
                                           "level.pondFarm", "level.goldenValley"};
    Halden::Localization& languages = *Halden::Localization::Current();
    // The pseudo language is put in by hand, and the codes of the string tables join it, so a new
    // table is tested without a change here.
    std::vector<std::string> codes = {std::string(Halden::Localization::PSEUDO)};
    for (const Halden::StringTable& table : languages.tables()) {
        codes.push_back(table.code());
    }
    for (const std::string& code : codes) {
        ASSERT_TRUE(languages.SetLanguage(code, false)) << code;
        for (const std::string& key : keys) {
            // Set again for each language, after the switch, so that the width measured is that of
            // the text in the language just chosen.
            name.SetKey(key);
            EXPECT_LE(name.preferredWidth(), room) << code << " \"" << name.text() << "\"";
        }
    }
    // These names are plain text without a key, so they don't depend on the language and one pass
    // outside the loop is enough.
    for (const char* made : {"Sunflower Flats 12", "Heather Hill 10", "Birch Meadow 11"}) {
        name.SetText(made);
        EXPECT_LE(name.preferredWidth(), room) << made;
    }
}

TEST_F(HudLayoutTest, TextsStandOutFromWhatIsBehindThem) {
    Start(SCREENS[1]);
    // The round without money has to come first, as no step of this test takes the money away
    // again. Greyed and lit buttons have different colours, so each panel is measured in both
    // states.
    for (const Panel& panel : PANELS) {
        ShowPanel(panel, true);
        ExpectReadable(std::string(panel.path) + ", nothing affordable");  // greyed
        // Back in before the next one comes out, so each panel is measured without the other open.
        ShowPanel(panel, false);
    }
    Bus().OnIncreaseMoney(100000);
    for (const Panel& panel : PANELS) {
        ShowPanel(panel, true);
        ExpectReadable(std::string(panel.path) + ", everything affordable");
        ShowPanel(panel, false);
    }
}

TEST_F(HudLayoutTest, PanelsLeaveTheMoneyClearAndNoButtonsOverlap) {
    for (const ScreenCase& s : SCREENS) {
        SCOPED_TRACE(s.name);
        Start(s);
        for (const Panel& panel : PANELS) {
            ShowPanel(panel, true);
            const Rect screen{{0.0f, 0.0f}, glm::vec2(s.pixels)};
            {
                // The joined path is a temporary that lives to the end of the statement, so the
                // pointer from c_str() is valid for the whole lookup.
                const Rect body = ScreenRectOf((std::string(panel.path) + "/Body").c_str());
                EXPECT_GE(body.min().y, screen.min().y) << panel.path;
                EXPECT_GE(body.min().x, screen.min().x) << panel.path;
                EXPECT_LE(body.max().x, screen.max().x) << panel.path;
                // The tutorial's hint line too, which shows over the panels' pads.
                for (const char* hud : {"Canvas/SafeArea/MoneyCounter", "Canvas/SafeArea/LevelIndicator",
                                        "Canvas/SafeArea/Hint"}) {
                    const Rect covered = ScreenRectOf(hud);
                    EXPECT_FALSE(Overlap(body, covered)) << panel.path << " covers " << hud;
                    // Checked apart from the body, since a child's rect may reach beyond its
                    // parent's: a close button on the corner could cover the money while the body
                    // stays clear.
                    EXPECT_FALSE(
                        Overlap(ScreenRectOf((std::string(panel.path) + "/Body/Close").c_str()), covered))
                        << panel.path << "'s close button covers " << hud;
                }
            }
            std::vector<const Halden::Button*> buttons;
            std::vector<const Halden::SceneObject*> open = {Find("Canvas")};
            while (!open.empty()) {
                const Halden::SceneObject* object = open.back();
                open.pop_back();
                // Leaves out the object with everything under it, since its children are not
                // pushed. Activity alone decides: buttons of a panel that is merely faded out or
                // not interactable still count.
                if (!object->activeInHierarchy()) {
                    continue;
                }
                if (const auto* button = object->GetComponent<Halden::Button>()) {
                    buttons.push_back(button);
                }
                for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
                    open.push_back(object->transform().GetChild(i)->sceneObject());
                }
            }
            for (std::size_t a = 0; a < buttons.size(); ++a) {
                // Starts at a + 1, so a button is never compared with itself and a pair is checked
                // once: three buttons give the pairs 0-1, 0-2 and 1-2.
                for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                    const Rect ra =
                        buttons[a]->sceneObject()->GetComponent<Halden::RectTransform>()->screenRect();
                    const Rect rb =
                        buttons[b]->sceneObject()->GetComponent<Halden::RectTransform>()->screenRect();
                    EXPECT_FALSE(Overlap(ra, rb))
                        << buttons[a]->sceneObject()->name() << " and " << buttons[b]->sceneObject()->name()
                        << " with " << panel.path;
                }
            }
            ShowPanel(panel, false);
        }
        // Ends this game before the loop starts the next one on another screen.
        Quit();
    }
}

// The settings panel on every screen, in English and in the pseudo language
// with large text: on screen, clear of the money, the level box and the menu
// button, its buttons apart and every label inside its own rect.
TEST_F(HudLayoutTest, TheSettingsPanelFitsEveryScreenInLongWordsAndLargeText) {
    // Two looks instead of all four combinations: the plain one, and long words together with
    // large text, where the room is tightest. With seven screens that makes fourteen games.
    const struct {
        const char* language;
        bool largeText;
    } looks[] = {{"en", false}, {"pseudo", true}};
    for (const ScreenCase& s : SCREENS) {
        for (const auto& look : looks) {
            SCOPED_TRACE(std::string(s.name) + ", " + look.language + (look.largeText ? ", large text" : ""));
            // Written to the store before the start, so that the game finds the text size there as
            // it loads. The next look saves over it.
            ASSERT_TRUE(Ploma::PlayerSettings{.largeText = look.largeText}.Save(store));
            Start(s);
            // The order matters: the game must be running before its language is switched, and the
            // texts already in the scene are then brought up to date by Relocalize. The ten frames
            // after opening let the layout settle before anything is measured.
            ASSERT_TRUE(Halden::Localization::Current()->SetLanguage(look.language, false));
            Halden::Localization::Relocalize(*engine->scene());
            // Opened by a direct call and not by a tap, so this test depends on the layout alone
            // and not on the input.
            Find("Canvas/SafeArea/Settings")->GetComponent<Ploma::SettingsMenu>()->SetOpen(true);
            backend->RunFrames(*engine, 10);

            const Rect card = ScreenRectOf("Canvas/SafeArea/Settings/Panel/Card");
            const Rect screen{{0.0f, 0.0f}, glm::vec2(s.pixels)};
            EXPECT_GE(card.min().x, screen.min().x);
            EXPECT_GE(card.min().y, screen.min().y);
            EXPECT_LE(card.max().x, screen.max().x);
            EXPECT_LE(card.max().y, screen.max().y);
            for (const char* hud : {"Canvas/SafeArea/MoneyCounter", "Canvas/SafeArea/LevelIndicator",
                                    "Canvas/SafeArea/Settings/SettingsButton"}) {
                // The menu button also closes the panel, so a card lying over it would block that
                // way out.
                EXPECT_FALSE(Overlap(card, ScreenRectOf(hud))) << "covers " << hud;
            }
            std::vector<const Halden::SceneObject*> buttons;
            std::vector<const Halden::SceneObject*> open = {Find("Canvas/SafeArea/Settings/Panel/Card")};
            while (!open.empty()) {
                const Halden::SceneObject* object = open.back();
                open.pop_back();
                if (!object->activeInHierarchy()) {
                    continue;
                }
                if (object->GetComponent<Halden::Button>() != nullptr) {
                    buttons.push_back(object);
                }
                if (const auto* text = object->GetComponent<Halden::Text>();
                    text != nullptr && !text->text().empty()) {
                    // The local rect and not the one on screen, because the preferred sizes are in
                    // the text's own units and not in pixels. One unit of slack allows for
                    // rounding.
                    const Rect rect = text->rectTransform()->rect();
                    EXPECT_LE(text->preferredWidth(), rect.size.x + 1.0f)
                        << object->name() << " \"" << text->text() << "\"";
                    EXPECT_LE(text->preferredHeight(), rect.size.y + 1.0f)
                        << object->name() << " \"" << text->text() << "\"";
                }
                for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
                    open.push_back(object->transform().GetChild(i)->sceneObject());
                }
            }
            // If the panel had not opened, the walk would stop at the inactive card and find
            // nothing wrong; the minimum number of buttons makes that fail.
            EXPECT_GE(buttons.size(), 8u);
            for (std::size_t a = 0; a < buttons.size(); ++a) {
                for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                    EXPECT_FALSE(Overlap(buttons[a]->GetComponent<Halden::RectTransform>()->screenRect(),
                                         buttons[b]->GetComponent<Halden::RectTransform>()->screenRect()))
                        << buttons[a]->name() << " and " << buttons[b]->name();
                }
            }
            Quit();
        }
    }
}

}  // namespace
