// The game's string tables against what the game shows: every language has
// every text, the font draws all of them, and no text a player reads is
// written anywhere but in the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Font.hpp"
#include "platform/ui/Localization.hpp"

using Halden::Localization;
using Halden::StringTable;

namespace {

const std::filesystem::path SOURCE = PLOMA_SOURCE_DIR;

// Reads in binary so that line ends and UTF-8 bytes arrive unchanged. A file that can't be opened
// gives an empty string and no error; for the JSON files that then shows as a parse exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the folder with all its subfolders and keeps regular files whose name ends as given. A
// missing folder throws. The order of the result is unspecified, so callers must not depend on it.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder,
                                              const std::string& ending) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the ending: this keeps the subtraction below from wrapping
        // around and leaves out a file called just ".json". With ".asset.json", "a.asset.json"
        // passes and "a.json" doesn't.
        if (entry.is_regular_file() && name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Collects numbered slots such as {0}, one digit only, and markup tags such as <b>. Being a set,
// it ignores order and repeats, so a translation may turn "{0} of {1}" into "{1}: {0}" and still
// compare equal.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex placeholder(R"(\{\d\}|<[^>]*>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it) {
        found.insert(it->str());
    }
    return found;
}

// Decodes UTF-8 by hand and expects well-formed text, since neither lead nor following bytes are
// checked.
std::vector<char32_t> Codepoints(const std::string& text) {
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // else four. The mask then drops the length bits. For "é", bytes C3 A9, the length is 2,
        // the mask 0x7F >> 2 = 0x1F leaves 3, and (3 << 6) | 0x29 gives U+00E9.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        // The second condition stops at the end of the text, so a character cut short can't read
        // past it.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

// A text with a letter in it is words, which belong in the tables; digits,
// signs and placeholders a system fills in are not.
bool HasWords(const std::string& text) {
    for (const char c : text) {
        // A set high bit means a byte of a non-ASCII character, which counts as a word too; this
        // also takes in signs such as "€".
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0x80) != 0) {
            return true;
        }
    }
    return false;
}

struct StringTablesTest : ::testing::Test {
    // Must stay declared before english: members are initialised in order of declaration, and
    // english refers to the first of these tables.
    Localization strings{SOURCE / "assets/strings", nullptr, {}};
    const StringTable& english = strings.tables().front();
};

TEST_F(StringTablesTest, EveryLanguageHasEveryTextWithTheSamePlaceholdersAndMarkup) {
    std::vector<std::string> codes;
    for (const StringTable& table : strings.tables()) {
        codes.push_back(table.code());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "es", "fr", "pt-BR"}));
    for (const StringTable& table : strings.tables()) {
        // The equal count finds keys a language has beyond the English ones; the loop below finds
        // those it lacks. Together they prove the same set of keys.
        EXPECT_EQ(table.texts().size(), english.texts().size()) << table.code() << " has other keys";
        for (const auto& [key, text] : english.texts()) {
            const std::string* translated = table.Find(key);
            // Reported and skipped instead of asserted, so the null pointer isn't read and one run
            // lists all the missing texts.
            if (translated == nullptr) {
                ADD_FAILURE() << table.code() << " lacks " << key;
                continue;
            }
            EXPECT_FALSE(translated->empty()) << table.code() << " " << key;
            EXPECT_EQ(Placeholders(*translated), Placeholders(text)) << table.code() << " " << key;
        }
    }
}

TEST_F(StringTablesTest, TheFontDrawsEveryCharacterOfEveryTableAndNumbersStayPlainDigits) {
    const Halden::Font* font = Halden::Font::Get("");
    ASSERT_NE(font, nullptr) << "the UI font " << Halden::Font::DefaultPath() << " is needed";
    // A copy, so that the pseudo language made from English can be added and have its characters
    // checked as well.
    std::vector<StringTable> tables = strings.tables();
    tables.push_back(StringTable::Pseudo(english, std::string(Localization::PSEUDO)));
    for (const StringTable& table : tables) {
        std::vector<std::string> texts{table.name()};
        for (const auto& [key, text] : table.texts()) {
            texts.push_back(text);
        }
        for (const std::string& text : texts) {
            for (const char32_t code : Codepoints(text)) {
                // A line break is the one character let through without a glyph.
                EXPECT_TRUE(code == '\n' || font->HasGlyph(code))
                    << table.code() << ": U+" << std::hex << static_cast<std::uint32_t>(code) << " in \""
                    << text << "\"";
            }
        }
    }
    // Money and prices read the same digits in every language, with no separators to misread.
    Localization each(SOURCE / "assets/strings", nullptr, {});
    for (const StringTable& table : strings.tables()) {
        ASSERT_TRUE(each.SetLanguage(table.code(), false));
        for (const char* key : {"format.money", "format.price"}) {
            // The digits must appear as one unbroken run: "1,234,567" or "1 234 567" would fail.
            EXPECT_NE(Localization::Format(key, {"1234567"}).find("1234567"), std::string::npos)
                << table.code() << " " << key;
        }
    }
}

TEST_F(StringTablesTest, ScenesAndTemplatesNameKeysForTheirWords) {
    std::vector<std::filesystem::path> files = FilesUnder(SOURCE / "assets/scenes", ".json");
    for (const auto& file : FilesUnder(SOURCE / "assets/prefabs", ".json")) {
        files.push_back(file);
    }
    // With no files found the loop would check nothing and the test would pass emptily.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const nlohmann::json json = nlohmann::json::parse(ReadFile(file));
        // A std::function, because the lambda calls itself by this name through the reference
        // capture.
        const std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
            // The object check has to come first: value() throws on any other kind of node.
            if (node.is_object() && node.value("type", "") == "Text") {
                const std::string text = node.value("text", "");
                EXPECT_FALSE(HasWords(text)) << file.filename() << ": \"" << text << "\" is no key";
                const std::string key = node.value("key", "");
                EXPECT_TRUE(key.empty() || english.Find(key) != nullptr)
                    << file.filename() << ": no text " << key;
            }
            // Descends into arrays and objects alike, including the children of a Text node;
            // iterating an object gives its values.
            if (node.is_structured()) {
                for (const auto& child : node) {
                    visit(child);
                }
            }
        };
        visit(json);
    }
}

TEST_F(StringTablesTest, DataAssetsAndCodeNameKeysThatExist) {
    // The authored fields the game shows: tutorial hints, upgrade and level names.
    for (const auto& file : FilesUnder(SOURCE / "assets/data", ".asset.json")) {
        const nlohmann::json json = nlohmann::json::parse(ReadFile(file));
        if (json.value("type", "") == "LevelData") {
            EXPECT_TRUE(json.contains("nameKey")) << file.filename() << " has no name for the player";
        }
        // A field may be absent, but one that is present must hold a key of the English table.
        for (const char* field : {"hint", "displayName", "nameKey"}) {
            if (json.contains(field)) {
                const std::string key = json[field].get<std::string>();
                EXPECT_NE(english.Find(key), nullptr)
                    << file.filename() << ": " << field << " \"" << key << "\"";
            }
        }
    }

    // Words given to a label in code, and keys in code the tables lack.
    const std::regex wordsSet(R"re(SetText\(\s*"[^"]*[A-Za-z])re");
    // Matches quoted literals shaped like a key, such as "format.money"; group 1 is the key
    // without its quotes. Any other literal in game code of the form word.word is taken for a key
    // too.
    const std::regex keyLiteral(R"re("([a-z]+\.[a-z][A-Za-z]*)")re");
    for (const char* folder : {"game", "framework", "app"}) {
        for (const char* ending : {".cpp", ".hpp"}) {
            for (const auto& file : FilesUnder(SOURCE / folder, ending)) {
                const std::string code = ReadFile(file);
                // SetText("Buy 2") is caught, SetText("+1") is not, as a letter must stand inside
                // the first literal.
                EXPECT_FALSE(std::regex_search(code, wordsSet)) << file << " sets words on a label";
                // Only the game folder is held to the key check; the others are searched for words
                // on labels alone.
                if (std::string(folder) != "game") {
                    continue;
                }
                for (auto it = std::sregex_iterator(code.begin(), code.end(), keyLiteral);
                     it != std::sregex_iterator(); ++it) {
                    EXPECT_NE(english.Find((*it)[1].str()), nullptr) << file << " names " << (*it)[1];
                }
            }
        }
    }
}

}  // namespace
