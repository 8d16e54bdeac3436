/*
 * Holds the fast level parser to the behaviour of the JSON library by giving both the same text
 * and comparing values or errors. No expected result is written down for these texts: the
 * library's answer is the expectation, first for a list of edge cases and then for the stored fuzz
 * inputs. A last test covers the node type on its own, including what it answers for values that
 * are not there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/KVLevelDocument.h"
#include "engine/WholeFile.h"
#include "runner/KVLevelReader.h"
#include "tests/support/TestDataDir.h"

namespace {

// The fast parse must take exactly the texts the JSON library takes, read the same values from them,
// and refuse the others with the library's own reason.
void ExpectSameAsLibrary(const std::string& text, const std::string& label) {
    // Each parse has its own reader, because the errors of both are compared afterwards.
    KVLevelReader fastReader("f");
    KVLevelDocument document;
    const bool fastOk = fastReader.ParseDocument(text, document);
    KVLevelReader libraryReader("f");
    nlohmann::json library;
    const bool libraryOk = libraryReader.ParseDocument(text, library);
    // Error() below is only meaningful when both parses failed, so a disagreement must stop here.
    // The assertion leaves this helper alone; the caller goes on to its next text.
    ASSERT_EQ(fastOk, libraryOk) << label;
    if (fastOk) {
        // The library's object type keeps its keys sorted and the last of duplicate keys, so the
        // fast document must dump the same way: {"k":1,"k":2,"k":"last"} has to come out as
        // {"k":"last"}.
        EXPECT_EQ(document.Root().Dump(), library.dump()) << label;
    } else {
        EXPECT_EQ(fastReader.Error()->message, libraryReader.Error()->message) << label;
        EXPECT_EQ(fastReader.Error()->text, libraryReader.Error()->text) << label;
    }
}

TEST(KVLevelDocumentTest, TakesAndRefusesWhatTheJsonLibraryDoes) {
    // Accepted and refused texts are mixed on purpose. Several sit on either side of a bound:
    // 18446744073709551615 is the largest unsigned 64-bit integer, and the library reads one more
    // than that as a floating-point number, while 1e400 does not fit a double and is refused.
    const std::vector<std::string> texts = {
        R"({"Tiles":[{"Name":"a","Type":"Run","CoinLocations":["0,0,1"]}]})",
        R"({"a":"\"\\\/\b\f\n\r\t","b":"\u00e9\u20ac\ud83d\ude00","c":"caf\u00e9 \u0000 end"})",
        "{\"raw\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}",
        R"({"lone high":"\ud83d"})",
        R"({"lone low":"\ude00"})",
        R"({"high then text":"\ud83dx"})",
        R"({"bad escape":"\q"})",
        "{\"control\":\"a\tb\"}",
        "{\"bad utf8\":\"\xc3\x28\"}",
        "{\"overlong\":\"\xc0\xaf\"}",
        "\xef\xbb\xbf{}",
        R"({"k":1,"k":2,"k":"last"})",
        R"({"n":[0,-0,1.0,-1.5,1e2,1E-2,2.5e+3,123456789012345678,-9223372036854775808]})",
        R"({"big":[9223372036854775807,9223372036854775808,18446744073709551615]})",
        R"({"beyond":18446744073709551616})",
        R"({"beyond":-9223372036854775809})",
        R"({"huge":1e400})",
        R"({"tiny":1e-400})",
        R"({"n":01})",
        R"({"n":1.})",
        R"({"n":.5})",
        R"({"n":+1})",
        R"({"n":-})",
        R"({"n":NaN})",
        R"({"n":Infinity})",
        R"({"lit":[true,false,null]})",
        R"({"lit":tru})",
        R"({"lit":nul})",
        R"({"a":1,})",
        R"({"a":[1,2,]})",
        R"({"a":1} {"b":2})",
        R"({"a":1} x)",
        R"({"a":1}   )",
        R"({"a":1)",
        R"({"a":[1,2})",
        R"({"a" 1})",
        R"({a:1})",
        R"({'a':1})",
        "",
        "   ",
        "[1,2]",
        "[]",
        "5",
        "\"text\"",
        "null",
        R"({"deep":[[[[[[[[[[{"x":[{}]}]]]]]]]]]]})",
        R"({"empty":{},"list":[],"s":""})",
    };
    for (const std::string& text : texts) ExpectSameAsLibrary(text, text);
}

// Every input the level fuzzers have kept, read both ways.
TEST(KVLevelDocumentTest, TheLevelFuzzCorporaReadAsWithTheJsonLibrary) {
    const std::filesystem::path corpora = std::filesystem::path(HOPLARK_TEST_DATA_DIR) / ".." / "fuzz" / "corpus";
    int files = 0;
    for (const char* target : {"KVTileLoaderFuzz", "KVSegmentLoaderFuzz", "RELevelFileFuzz"}) {
        // With an error code, a directory that cannot be opened gives an empty loop instead of an
        // exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(corpora / target, ec)) {
            std::optional<std::string> text = WholeFile::Read(entry.path(), KVLevelReader::MaxTextBytes + 1);
            if (!text) continue;
            ++files;
            ExpectSameAsLibrary(*text, entry.path().filename().string());
        }
    }
    // Missing folders and unreadable entries are passed over silently above, so without this count
    // the test could succeed having compared nothing.
    EXPECT_GT(files, 100);
}

TEST(KVLevelDocumentTest, NodesAnswerForMissingValues) {
    KVLevelDocument document;
    ASSERT_TRUE(document.ParseFast(R"({"a":[1,"two",null,{"b":true}],"s":"x"})"));
    KVLevelNode root = document.Root();
    KVLevelNode a = root.Find("a");
    ASSERT_TRUE(a.IsArray());
    EXPECT_EQ(a.Size(), 4u);
    char buffer[64];
    EXPECT_EQ(a[0].ScalarText(buffer).value(), "1");
    EXPECT_EQ(a[1].ScalarText(buffer).value(), "two");
    // Null is a scalar with empty text, whereas the object at index 3 has no scalar text at all.
    // Callers can therefore tell null from a value that is missing.
    EXPECT_EQ(a[2].ScalarText(buffer).value(), "");
    EXPECT_FALSE(a[3].ScalarText(buffer).has_value());
    EXPECT_EQ(a[3].Find("b").ScalarText(buffer).value(), "true");
    // Past the end, a missing member, a member of a non-object: empty nodes, read as missing.
    EXPECT_FALSE(a[4]);
    EXPECT_FALSE(root.Find("missing"));
    EXPECT_FALSE(root.Find("s").Find("x"));
    EXPECT_EQ(root.Find("missing").Size(), 0u);
    EXPECT_FALSE(root.Find("missing").ScalarText(buffer).has_value());
    // A second parse replaces the first.
    ASSERT_TRUE(document.ParseFast(R"({"only":2})"));
    EXPECT_EQ(document.Root().Size(), 1u);
    // A failed parse also discards the earlier document: the root is empty afterwards, not the
    // {"only":2} read before.
    EXPECT_FALSE(document.ParseFast("{\"broken\":"));
    EXPECT_FALSE(document.Root());
}

}  // namespace
