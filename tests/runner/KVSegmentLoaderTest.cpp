/*
 * Feeds segment documents, built as JSON text, to KVSegmentLoader::LoadNonStatic and checks the
 * per-location table or the typed error that comes back. Each test first parses a two-tile table
 * with KVTileLoader, because a segment refers to its tiles by name and shares their records. The
 * helpers nest: Segment writes one record, Doc wraps records into a document, and Names reduces
 * one location's list to segment names for comparison. The loader's last argument switches testing
 * mode, which the second test compares on and off over the same text.
 */
#include <gtest/gtest.h>

#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

namespace {

// A and B are the two names that Segment lists, so a record from that helper resolves its tiles; a
// case that needs an unresolved tile has to write its own record.
KVTileTable Tiles() {
    KVTileParseResult r = KVTileLoader::LoadNonStatic(
        R"({"Tiles":[{"Name":"A","Type":"Run"},{"Name":"B","Type":"CrossRoad"}]})");
    return r.tiles;
}

// One segment record with the required members; `extra` adds or overrides members.
std::string Segment(const std::string& name, const std::string& extra) {
    // An override repeats a key that is already there and relies on the later value winning. The
    // comma is added only for a non-empty `extra`, since a trailing comma would make the JSON
    // invalid.
    return R"({"Name":")" + name + R"(","Tiles":["A","B"],"MinSpawnDistance":"0","MaxSpawnDistance":"0",)"
           R"("TimeUntilNextAllowed":"0")" + (extra.empty() ? "" : "," + extra) + "}";
}

std::string Doc(const std::vector<std::string>& segments) {
    std::string out = R"({"FileName":"SegmentDataFile","Version":1,"Level":"default","Segments":[)";
    // The separator goes before each record but the first, so one record gets no comma and an
    // empty list still gives a valid `[]`.
    for (std::size_t i = 0; i < segments.size(); ++i) out += (i ? "," : "") + segments[i];
    return out + "]}";
}

// Keeps the order of the table's list, so a comparison checks the order of segments as well as
// which ones are there.
std::vector<std::string> Names(const HXSegmentTable& table, SegmentSpawnLoc loc) {
    std::vector<std::string> out;
    for (const auto& s : table.at(loc)) out.push_back(s->name);
    return out;
}

}  // namespace

TEST(KVSegmentLoaderTest, PublishesEveryLocationButAnywhere) {
    KVTileTable tiles = Tiles();
    // c1 and c2 reach the same City list by two spellings, the name "City" and the number "1".
    KVSegmentParseResult r = KVSegmentLoader::LoadNonStatic(
        Doc({Segment("c1", R"("location":"City","RandomTokenSpawning":"True")"), Segment("c2", R"("location":"1")"),
             Segment("p", R"("location":"Park","MinSpawnDistance":"0.3","MaxSpawnDistance":"0.4","TimeUntilNextAllowed":"5")"),
             Segment("any", "")}),
        tiles, false);
    ASSERT_FALSE(r.error) << r.error->ToString();
    // The locations run from 0 to PortalEnd at 18, which makes 19; without Anywhere 18 lists
    // remain.
    EXPECT_EQ(r.segments.size(), 18u);
    EXPECT_EQ(r.segments.count(SegmentSpawnLoc::Anywhere), 0u);
    EXPECT_EQ(Names(r.segments, SegmentSpawnLoc::City), (std::vector<std::string>{"c1", "c2"}));
    // A location without segments still has its key with an empty list, so a lookup needs no
    // special case.
    EXPECT_TRUE(r.segments.at(SegmentSpawnLoc::PortalEnd).empty());
    const HXSegment& c1 = *r.segments.at(SegmentSpawnLoc::City)[0];
    EXPECT_TRUE(c1.randomSpawnTokens);
    EXPECT_TRUE(c1.canUseSegment);
    // Stops the test on a wrong count, because the next check indexes the first definition.
    ASSERT_EQ(c1.definitions.size(), 2u);
    // Segments share the tile records of the table.
    EXPECT_EQ(c1.definitions[0].get(), tiles.at("A").get());
    EXPECT_FALSE(r.segments.at(SegmentSpawnLoc::City)[1]->randomSpawnTokens);  // missing: no tokens
    const HXSegment& p = *r.segments.at(SegmentSpawnLoc::Park)[0];
    // The record reads "MinSpawnDistance":"0" and later "0.3"; getting 0.3 shows that the later of
    // two equal keys is kept.
    EXPECT_FLOAT_EQ(p.minSpawnDistance, 0.3f);
    EXPECT_FLOAT_EQ(p.maxSpawnDistance, 0.4f);
    EXPECT_FLOAT_EQ(p.timeUntilNextAllowed, 5.0f);
}

TEST(KVSegmentLoaderTest, EditorDevAndTestingRules) {
    KVTileTable tiles = Tiles();
    // "dev" carries both marks and stays out of both results below, so EditorDev outranks
    // ShouldTest. "tested" writes its truth value in lower case, which counts as well.
    const std::string text = Doc({Segment("dev", R"("location":"City","EditorDev":"True","ShouldTest":"True")"),
                                  Segment("plain", R"("location":"City")"),
                                  Segment("tested", R"("location":"City","ShouldTest":"true")"),
                                  Segment("everywhere", R"("ShouldTest":"True","location":"")")});
    // Outside testing mode "ShouldTest" has no effect and Anywhere is never published.
    KVSegmentParseResult game = KVSegmentLoader::LoadNonStatic(text, tiles, false);
    ASSERT_FALSE(game.error);
    EXPECT_EQ(Names(game.segments, SegmentSpawnLoc::City), (std::vector<std::string>{"plain", "tested"}));
    EXPECT_TRUE(game.segments.at(SegmentSpawnLoc::Park).empty());
    // In testing mode the marked segments replace the table; an Anywhere one joins every list.
    KVSegmentParseResult test = KVSegmentLoader::LoadNonStatic(text, tiles, true);
    ASSERT_FALSE(test.error);
    // "plain" drops out because it has no mark, and the Anywhere segment comes after the
    // location's own.
    EXPECT_EQ(Names(test.segments, SegmentSpawnLoc::City), (std::vector<std::string>{"tested", "everywhere"}));
    EXPECT_EQ(Names(test.segments, SegmentSpawnLoc::Park), (std::vector<std::string>{"everywhere"}));
    // Testing mode without any marked playable segment keeps the main table.
    KVSegmentParseResult unmarked = KVSegmentLoader::LoadNonStatic(
        Doc({Segment("plain", R"("location":"City")"), Segment("t", R"("location":"Tutorial","ShouldTest":"True")")}), tiles, true);
    // The only mark sits on a Tutorial segment, which does not count as playable here, so "plain"
    // stays although it is unmarked.
    EXPECT_EQ(Names(unmarked.segments, SegmentSpawnLoc::City), (std::vector<std::string>{"plain"}));
}

TEST(KVSegmentLoaderTest, MalformedSegmentsGiveTypedErrorsAndNoTable) {
    KVTileTable tiles = Tiles();
    struct Case {
        std::string text;
        // Compared whole: empty when the document or a whole record is at fault, otherwise the
        // key, with an index from 0 for an array entry, as in "Tiles[1]" for "Missing".
        std::string member;
        // Only searched for inside the real message, so the wording around it may change.
        std::string message;
    };
    // Location names match exactly, so "city" fails where "City" loads, and "19" is one past the
    // highest number. An empty or null "Tiles" is no error of its own record: the last case reads
    // both records and fails only because none of them holds a tile.
    const Case cases[] = {
        {"nope", "", "not valid JSON"},
        {R"({"Segments":"x"})", "Segments", "expected an array"},
        {Doc({"1"}), "", "JSON object"},
        {Doc({Segment("s", R"("location":"Town")")}), "location", "unknown name"},
        {Doc({Segment("s", R"("location":"19")")}), "location", "unknown name"},
        {Doc({Segment("s", R"("location":"city")")}), "location", "unknown name"},
        {Doc({R"({"Name":"s","Tiles":["A","Missing"],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})"}),
         "Tiles[1]", "names no tile"},
        {Doc({R"({"Name":"s","Tiles":[1],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})"}),
         "Tiles[0]", "names no tile"},
        {Doc({R"({"Name":"s","Tiles":"A","MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})"}),
         "Tiles", "expected an array"},
        {Doc({R"({"Name":"s","Tiles":[],"MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})"}), "MinSpawnDistance", "missing"},
        {Doc({R"({"Name":"s","Tiles":[],"MinSpawnDistance":"0","TimeUntilNextAllowed":"0"})"}), "MaxSpawnDistance", "missing"},
        {Doc({R"({"Name":"s","Tiles":[],"MinSpawnDistance":"0","MaxSpawnDistance":"0"})"}), "TimeUntilNextAllowed", "missing"},
        {Doc({Segment("s", R"("MinSpawnDistance":"0,2")")}), "MinSpawnDistance", "decimal"},
        {Doc({Segment("s", R"("MaxSpawnDistance":"inf")")}), "MaxSpawnDistance", "decimal"},
        // A course that would run on nothing.
        {"{}", "Segments", "missing array"},
        {R"({"Segments":null})", "Segments", "missing array"},
        {R"({"Segments":[]})", "Segments", "no segment holds a tile"},
        {Doc({R"({"Name":"s","Tiles":[],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})",
              R"({"Name":"t","Tiles":null,"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})"}),
         "Segments", "no segment holds a tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KVSegmentParseResult r = KVSegmentLoader::LoadNonStatic(c.text, tiles, false);
        // Must be fatal, since the checks below dereference the error.
        ASSERT_TRUE(r.error.has_value());
        EXPECT_TRUE(r.segments.empty());
        EXPECT_EQ(r.error->member, c.member) << r.error->ToString();
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->ToString();
    }
}
