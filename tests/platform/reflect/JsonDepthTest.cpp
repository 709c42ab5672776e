#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonDepth.hpp"

namespace Halden {
namespace {

// The compact text parses to what the text parses to, and a text that does
// not parse still does not: whitespace inside strings stays, and words that
// whitespace kept apart stay apart.
TEST(JsonDepth, CompactTextParsesAsTheTextDoes) {
    const char* const texts[] = {
        "{\n  \"name\": \"two  words\\t \\\" and a quote\",\n  \"at\": [ 1.5, -2e3 ,\ttrue, null ]\n}\n",
        "  [ \"\\\\\" , \"]\" , { \"{\" : [ ] } ]  ",
        "\xEF\xBB\xBF{ \"a\" : 1 }",
        "[1 2]",
        "[tru e]",
        "{\"a\": 1 \"b\": 2}",
        "[1,\n 2",
        "\"open",
        "[1] 2",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string compact;
        ASSERT_EQ(JsonDepth::Compact(text, JsonDepth::AUTHORED_LIMIT, compact), std::string::npos);
        EXPECT_LE(compact.size(), std::string(text).size());
        const nlohmann::json original = nlohmann::json::parse(text, nullptr, false);
        const nlohmann::json compacted = nlohmann::json::parse(compact, nullptr, false);
        EXPECT_EQ(original.is_discarded(), compacted.is_discarded()) << compact;
        if (!original.is_discarded()) {
            EXPECT_EQ(original, compacted);
        }
    }
}

TEST(JsonDepth, CompactFindsTheFirstBracketTooDeepWhereTheCheckDoes) {
    const std::string texts[] = {"[[[[1]]]]", "{ \"[[[[\": [[ [ {} ] ]] }", " [ [ [ ] ] ] [ [ [ [ ] ] ] ]"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string compact;
        EXPECT_EQ(JsonDepth::Compact(text, 3, compact), JsonDepth::FindTooDeep(text, 3));
        EXPECT_NE(JsonDepth::FindTooDeep(text, 3), std::string::npos);
    }
}

}  // namespace
}  // namespace Halden
