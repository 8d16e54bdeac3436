/*
 * Runs a table of texts through the parser, each with its own nesting limit and either no error or
 * a piece of the one expected. A refused text must give no value and an error that tells where it
 * went wrong, by depth, path, position or byte offset.
 */
#include "engine/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoundedJsonTest, RefusesDeeperTextsBeforeParsingAndNamesWhereAFailureHappened) {
    struct Case {
        std::string text;
        int maxDepth;
        const char* inError;  // nullptr: parses
    };
    // The first two rows share one text: the object is level 1, the outer array 2 and the inner
    // array 3, so a limit of 3 takes it and 2 refuses it.
    const Case cases[] = {
        {R"({"a": [[1]]})", 3, nullptr},
        {R"({"a": [[1]]})", 2, "nesting of 3 levels is deeper than the 2 this format allows"},
        // Brackets inside texts do not count.
        {R"({"a": "[[[[\"[[[["})", 1, nullptr},
        {std::string(100000, '[') + std::string(100000, ']'), 16, "nesting of 100000 levels"},
        {R"({"remoteConfig": {"answerFrames": 1e999}})", 8, "number overflow parsing '1e999' (at remoteConfig.answerFrames)"},
        {R"({"steps": [{"time": 1}, {"time": x}]})", 8, "(at steps[].time)"},
        {R"({"a": {"b": 1}, "c": tru})", 8, "(at c)"},
        {R"({"a": 1,})", 8, "parse error at line 1, column 9"},
        {"", 8, "parse error"},
        // The parser would stop at a NUL byte and take what is before it for the whole text.
        {std::string("{\"a\": 1}\0garbage", 17), 8, "a NUL byte at offset 8"},
        {std::string("{\"a\": \"x\0y\"}", 13), 8, "a NUL byte at offset 8"},
    };
    for (const Case& c : cases) {
        // Cut short because one text is 200,000 brackets long.
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        std::optional<nlohmann::json> parsed = BoundedJson::Parse(c.text, c.maxDepth, error);
        if (!c.inError) {
            EXPECT_TRUE(parsed) << error;
            continue;
        }
        EXPECT_FALSE(parsed);
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    }
}
