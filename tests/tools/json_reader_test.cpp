// The checker the velto-pose tests judge JSON output with must itself tell good from bad.
#include "tests/tools/json_reader.h"

#include <gtest/gtest.h>

namespace {

// The table runs row by row through readJson, and only whether a value comes back is judged here;
// what a good text is read into is the next test's matter.
TEST(ReadJson, AcceptsWellFormedTextAndRejectsTheRest) {
    const struct {
        const char* name;
        const char* text;
        bool wellFormed;
    } kCases[] = {
        {"EmptyArray", "[]", true},
        {"ArrayOfObjects", " [\n{\"a\":1,\"b\":-0.5e-05},\n{\"a\":2e3}\n]\n", true},
        {"Literals", "[true,false,null,\"s\\n\"]", true},
        {"NestedEmpty", "{\"x\":[{}]}", true},
        {"Empty", "", false},
        {"TrailingComma", "[1,]", false},
        {"MissingComma", "[{\"a\":1}{\"a\":2}]", false},
        {"UnclosedArray", "[1", false},
        {"TwoDocuments", "[] []", false},
        {"LeadingZero", "[01]", false},
        {"BareDot", "[1.]", false},
        {"Nan", "[nan]", false},
        {"Infinity", "[inf]", false},
        {"PlusSign", "[+1]", false},
        {"UnquotedKey", "{a:1}", false},
        {"RawNewlineInString", "[\"a\nb\"]", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT lets the loop go on after a wrong row, so one run names every
        // text that is misjudged.
        EXPECT_EQ(readJson(c.text).has_value(), c.wellFormed);
    }
}

TEST(ReadJson, KeepsObjectKeysInOrderAndNumbersAsWritten) {
    const auto value = readJson(R"({"b":1.50,"a":[-2e-05]})");
    ASSERT_TRUE(value);
    // The kind is asserted before items is indexed, as a value of another kind might have none.
    ASSERT_EQ(value->kind, JsonValue::Kind::object);
    EXPECT_EQ(value->keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(value->items[0].text, "1.50");
    ASSERT_EQ(value->items[1].kind, JsonValue::Kind::array);
    EXPECT_EQ(value->items[1].items[0].text, "-2e-05");
}

}  // namespace
