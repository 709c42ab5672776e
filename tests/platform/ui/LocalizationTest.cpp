/*
 * Checks how a language is chosen, how strings are looked up and formatted, how the choice is kept
 * and how labels follow it. The fixture writes small JSON tables into a temporary directory, and
 * each Localization built on it reads them. The static Get and Format calls answer from the
 * Localization a test has built, so one must be alive before they are used. The preferences store
 * lives in the fixture, outside any Localization, which lets a second one find what the first one
 * kept.
 */
#include "platform/ui/Localization.hpp"

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/storage/TempDir.hpp"
#include "tests/platform/ui/UiFixture.hpp"

using namespace Halden;

namespace {

// Three small tables; German lacks a key, so English shows for it.
struct LocalizationTest : UiTest::UiFixture {
    PlomaTest::TempDir dir;
    MemoryPreferencesStore store;

    void SetUp() override {
        UiFixture::SetUp();
        Write("en", R"({"name": "English", "texts": {"hud.level": "Level {0}", "plot.buy": "BUY",
                        "hud.pays": "Pays {0} of {1}"}})");
        Write("de", R"({"name": "Deutsch", "texts": {"hud.level": "Level {0}", "plot.buy": "KAUFEN"}})");
        Write(
            "pt-BR",
            R"j({"name": "Português (Brasil)", "texts": {"hud.level": "Nível {0}", "plot.buy": "COMPRAR"}})j");
    }
    // The file name carries the language code; the JSON holds only a display name and the texts.
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    void Write(const std::string& code, const std::string& json) const {
        std::ofstream(dir.path() / (code + ".json")) << json;
    }
};

TEST_F(LocalizationTest, PicksTheKeptChoiceThenTheFirstSystemLanguageWithATable) {
    struct Case {
        std::vector<std::string> system;
        const char* kept;  // nullptr: none
        const char* expected;
    };
    // A kept choice comes first, then the system list in order. With {"ja-JP", "pt-BR", "de"}
    // there is no Japanese table, so pt-BR wins before German is tried. Case, region and encoding
    // suffix do not prevent a match, "C" and "POSIX" are passed over, and English is the last
    // resort. "pseudo" is accepted although no file was written for it.
    const std::vector<Case> cases = {
        {{}, nullptr, "en"},
        {{"de_DE.UTF-8"}, nullptr, "de"},
        {{"C.UTF-8", "POSIX", "de"}, nullptr, "de"},
        {{"ja-JP", "pt-BR", "de"}, nullptr, "pt-BR"},
        {{"pt_PT"}, nullptr, "pt-BR"},  // the only Portuguese there is
        {{"DE-at"}, nullptr, "de"},
        {{"fr-FR"}, nullptr, "en"},
        {{"de"}, "pt-BR", "pt-BR"},
        {{"de"}, "xx", "de"},  // a kept code without a table no longer exists
        {{}, "pseudo", "pseudo"},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so that one case's kept code cannot decide the next.
        MemoryPreferencesStore kept;
        if (c.kept != nullptr) {
            (void)kept.SetString(Localization::KEY, c.kept);
        }
        const Localization strings(dir.path(), &kept, c.system);
        EXPECT_EQ(strings.language(), c.expected) << (c.system.empty() ? "" : c.system.front());
    }
}

TEST_F(LocalizationTest, LooksUpFormatsAndFallsBackToEnglishThenToTheKey) {
    Log::Capture log;
    Localization strings(dir.path(), &store, {"de"});
    // Only the written tables are listed; the pseudo language is not among them.
    ASSERT_EQ(strings.tables().size(), 3u);
    EXPECT_EQ(strings.tables().front().code(), "en") << "English leads the settings' list";
    EXPECT_EQ(Localization::Get("plot.buy"), "KAUFEN");
    EXPECT_EQ(Localization::Format("hud.pays", {"250", "1000"}), "Pays 250 of 1000") << "from English";
    EXPECT_EQ(Localization::Format("hud.level", {"3"}), "Level 3");
    EXPECT_EQ(Localization::Get("no.such"), "no.such");
    EXPECT_EQ(Localization::Get("no.such"), "no.such");
    EXPECT_EQ(log.Texts(Log::Level::Warning).size(), 1u) << "one warning per missing key";
}

TEST_F(LocalizationTest, TheChoiceIsKeptAndTheSettingsStepGoesRound) {
    {
        // The inner scope ends this object before a second one is built on the same store.
        Localization strings(dir.path(), &store, {"en"});
        // An unknown code is refused and leaves the current language as it was.
        EXPECT_FALSE(strings.SetLanguage("xx", true));
        EXPECT_EQ(strings.language(), "en");
        std::vector<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            strings.NextLanguage();
            seen.push_back(strings.language());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"de", "pt-BR", "en"}));
        // Steps from "en" to "de" and keeps it; the unkept switch to "pseudo" must not overwrite
        // that.
        strings.NextLanguage();
        EXPECT_TRUE(strings.SetLanguage("pseudo", false)) << "a run's test language is not kept";
    }
    EXPECT_EQ(store.GetString(Localization::KEY).value, "de");
    // The kept "de" wins over the system's "pt-BR".
    const Localization again(dir.path(), &store, {"pt-BR"});
    EXPECT_EQ(again.language(), "de");
}

TEST_F(LocalizationTest, PseudoTextsAreLongerAccentedAndKeepPlaceholdersAndMarkup) {
    const std::string pseudo = StringTable::PseudoText("Pays {0} <size=20>now</size>");
    EXPECT_NE(pseudo.find("{0}"), std::string::npos);
    EXPECT_NE(pseudo.find("<size=20>"), std::string::npos);
    EXPECT_NE(pseudo.find("</size>"), std::string::npos);
    EXPECT_EQ(pseudo.find("Pays"), std::string::npos) << pseudo;
    EXPECT_EQ(pseudo.front(), '[');
    EXPECT_EQ(pseudo.back(), ']');
    for (const char* same : {"{0}", "$", "{0} / {1}"}) {
        EXPECT_EQ(StringTable::PseudoText(same), same) << "numbers and signs are no words";
    }

    // Characters, not bytes: accents take two bytes each.
    const auto characters = [](const std::string& s) {
        std::size_t n = 0;
        for (const char c : s) {
            // Counts each byte that is not a UTF-8 continuation byte (binary 10xxxxxx). "é" is
            // 0xC3 0xA9: the first byte counts, the second is skipped, giving one character.
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return n;
    };
    for (const std::string text : {"BUY", "New plot for sale", "More soil, more crops, more money"}) {
        const std::string made = StringTable::PseudoText(text);
        // The sources are plain ASCII, so size() is their character count. Integer division gives
        // "BUY" a range of 4 to 7 characters and the 17 of "New plot for sale" a range of 23 to
        // 30, brackets included.
        EXPECT_GE(characters(made), text.size() * 14 / 10) << made;
        EXPECT_LE(characters(made), text.size() * 16 / 10 + 3) << made;
    }
}

TEST_F(LocalizationTest, KeyedLabelsFollowTheLanguageAndPlainTextDropsTheKey) {
    Localization strings(dir.path(), &store, {"en"});
    Text* buy = UiBuilder::CreateText(*scene, "Buy", canvas->transform(), {0, 0}, {200, 50}, "");
    Text* level = UiBuilder::CreateText(*scene, "Level", canvas->transform(), {0, 0}, {200, 50}, "");
    buy->SetKey("plot.buy");
    level->SetKey("hud.level", {"2"});
    const float englishWidth = buy->preferredWidth();
    EXPECT_EQ(level->text(), "Level 2");

    strings.SetLanguage("pt-BR", true);
    // The labels are brought up to date by this call. A label keeps its arguments with its key, so
    // "2" is filled into the new language's pattern.
    Localization::Relocalize(*scene);
    EXPECT_EQ(buy->text(), "COMPRAR");
    EXPECT_EQ(level->text(), "Nível 2");
    EXPECT_GT(buy->preferredWidth(), englishWidth) << "measured again";

    // Plain text replaces the key, so a later language change has nothing to look up for this
    // label.
    level->SetText("7");
    strings.SetLanguage("en", true);
    EXPECT_EQ(level->text(), "7");
    EXPECT_TRUE(level->key().empty());
}

}  // namespace
