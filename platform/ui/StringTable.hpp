#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Halden {

// The texts of one language: a key for every text the player reads, mapped
// to its words. A text may hold `{0}`, `{1}`... where the code puts numbers
// or other texts, and the rich-text markup of RichText.
class StringTable {
public:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Texts = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    // A file `<code>.json` holding {"name": "<the language's own name>",
    // "texts": {"key": "text", ...}}. False with the file and the fault in `error`.
    bool Load(const std::filesystem::path& path, std::string& error);

    // Every text of `source`, about 40% longer and with accents on its
    // letters, bracketed so a cut end shows: for finding layouts that only
    // fit English. Placeholders and markup stay as they are.
    static StringTable Pseudo(const StringTable& source, std::string code);
    static std::string PseudoText(std::string_view text);

    const std::string& code() const { return code_; }
    const std::string& name() const { return name_; }
    const Texts& texts() const { return texts_; }
    // nullptr when the table has no such key.
    const std::string* Find(std::string_view key) const;

private:
    std::string code_;
    std::string name_;
    Texts texts_;
};

}  // namespace Halden
