/*
 * Runs KVTileLoader::LoadNonStatic over small JSON documents and pins what a member becomes: its
 * default when absent, its parsed value, or a typed error that names it. TileDoc wraps the members
 * under test in a document with one valid tile, and OnlyTile takes that tile back out of the
 * result. The first two tests fix the enumeration numbers and the obstacle name rule that the
 * document tests build on. A failed load has to return an error together with an empty tile table.
 */
#include <gtest/gtest.h>

#include "runner/KVTileLoader.h"
#include "runner/OldHXObstacleType.h"

namespace {

// The tile already has a valid name and type, so a case built with this helper can fail only
// through the members it passes in. Empty `tileMembers` adds no comma, which keeps the JSON valid.
std::string TileDoc(const std::string& tileMembers) {
    return R"({"FileName":"TileDataFile","Version":1,"Tiles":[{"Name":"T","Type":"Run")" +
           (tileMembers.empty() ? "" : "," + tileMembers) + "}]}";
}

// The returned reference points into the table of `r`, so the result must outlive it. A failed or
// miscounted load gives a default tile instead of dereferencing the begin iterator of an empty
// table; that tile is static so that the reference stays valid after the return.
const KVTile& OnlyTile(const KVTileParseResult& r) {
    static KVTile none;
    if (r.error || r.tiles.size() != 1) return none;
    return *r.tiles.begin()->second;
}

}  // namespace

// An old obstacle name and its current one meet at the same number, as ParkBench and Park1LBench
// do at 32. An entry inserted in the middle of one enumeration would shift everything behind it
// and lead old names to other obstacles; the spot checks along the range show where such a shift
// begins.
TEST(KVTileLoaderTest, EnumerationsKeepTheirFixedNumbers) {
    // A count of 97 covers the numbers 0 to 96, and Gallowin3LSlideFenceY, checked below, holds
    // the last of them.
    EXPECT_EQ(LevelEnumCount<HXObstacleType>(), 97u);
    EXPECT_EQ(LevelEnumCount<OldHXObstacleType>(), 97u);
    EXPECT_EQ(static_cast<int>(HXObstacleType::City1LPortalUnlocked), 39);
    EXPECT_EQ(static_cast<int>(HXObstacleType::Wild2LMinecartL), 68);
    EXPECT_EQ(static_cast<int>(HXObstacleType::Wild1LRailTrackCurveR), 78);
    EXPECT_EQ(static_cast<int>(HXObstacleType::GallowinPeopleLeft180), 82);
    EXPECT_EQ(static_cast<int>(HXObstacleType::GallowinStadiumStraight), 87);
    EXPECT_EQ(static_cast<int>(HXObstacleType::Gallowin3LSlideFenceY), 96);
    EXPECT_EQ(static_cast<int>(OldHXObstacleType::ParkBench), 32);
    // These two enumerations may also be written as numbers in the data, so their values belong to
    // the file format: a power-up type of "11" loads as Random, while "12" is refused in the
    // malformed cases.
    EXPECT_EQ(static_cast<int>(SegmentSpawnLoc::PortalEnd), 18);
    EXPECT_EQ(static_cast<int>(PowerUpType::Random), 11);
    EXPECT_EQ(LevelEnumName(HXObstacleDefinition::WrapMode::Once), "Once");
    // "Clamp" is a second spelling that reads as Once, while the value itself is still named
    // "Once", so the alias works in the reading direction only.
    EXPECT_EQ(LevelEnumFromName<HXObstacleDefinition::WrapMode>("Clamp"), HXObstacleDefinition::WrapMode::Once);
}

// A name without lower case letters is first normalised: it is split at the underscores and each
// word keeps only its first capital, so WILD_WEST_BOX becomes WildWestBox, an old name with number
// 41. A name that has a lower case letter is looked up as it stands, among old and current names
// alike.
TEST(KVTileLoaderTest, ObstacleNameRule) {
    struct Case {
        const char* name;
        // Empty for a name that must not resolve.
        std::optional<int> value;
    };
    // Two different spellings may share a number, as the pair at 39 does. Spaces are not taken as
    // word breaks, so "Wild West Box" finds nothing although WILD_WEST_BOX does.
    const Case cases[] = {
        {"PARK_BENCH", 32},        // normalised to the old name ParkBench
        {"Park1LBench", 32},       // current name
        {"park1lbench", std::nullopt},  // has lower case, so not normalised; names match exactly
        {"TREE", 8},               // no lower case: normalised to Tree
        {"WILD_WEST_BOX", 41},     // old WildWestBox, current Wild1LCrate
        {"Wild West Box", std::nullopt},
        {"City1LPortalUnlocked", 39},
        {"PortalUnlocked", 39},
        {"", std::nullopt},
        {"39", std::nullopt},      // obstacles are named, never numbered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HXObstacleType> got = KVTileLoader::GetObstacleTypeFromName(c.name);
        // Once both sides agree on having a value, testing `got` alone is enough to read
        // `*c.value` below.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_EQ(static_cast<int>(*got), *c.value);
        }
    }
}

TEST(KVTileLoaderTest, DefaultsOfSparseEntries) {
    // The three obstacles differ in "rotationSpeed": absent, null, and the text "fast". The first
    // one also gives two of its other numbers as quoted text and the next two as plain numbers,
    // and both forms have to read alike.
    KVTileParseResult r = KVTileLoader::LoadNonStatic(TileDoc(
        R"("CoinCurveData":[{"JumpType":"SPRING"}],"Powerups":[{"type":"Magnet"}],)"
        R"("Obstacles":[{"type":"TREE","activationDistance":"1","rotationActivationDistance":2,"speed":"3"},)"
        R"({"type":"TREE","activationDistance":1,"rotationActivationDistance":2,"speed":3,"rotationSpeed":null,"wrapMode":"PingPong"},)"
        R"({"type":"TREE","activationDistance":1,"rotationActivationDistance":2,"speed":3,"rotationSpeed":"fast"}])"));
    ASSERT_FALSE(r.error) << r.error->ToString();
    const KVTile& t = OnlyTile(r);
    EXPECT_EQ(t.type, EnCellType::Run);
    EXPECT_EQ(t.variation, 0);
    EXPECT_TRUE(t.coinLocations.empty());
    ASSERT_EQ(t.coinCurves.size(), 1u);
    // JumpType is the one member given for this curve; the checks after it pin the fallbacks,
    // among them a range of 6 to 12 coins.
    EXPECT_EQ(t.coinCurves[0].JumpType, CoinCurveGenerator::JumpType::SPRING);
    EXPECT_EQ(t.coinCurves[0].Position, Vector3{});
    EXPECT_EQ(t.coinCurves[0].MinCoins, 6);
    EXPECT_EQ(t.coinCurves[0].MaxCoins, 12);
    EXPECT_FLOAT_EQ(t.coinCurves[0].offset, 0.0f);
    EXPECT_FALSE(t.coinCurves[0].FromCenter);
    ASSERT_EQ(t.powerups.size(), 1u);
    // A power-up that gives only its type gets the full 100 and uses the global chance; opting out
    // takes an explicit "False", as in the next test.
    EXPECT_FLOAT_EQ(t.powerups[0].Chance, 100.0f);
    EXPECT_TRUE(t.powerups[0].UseGlobalPowerupChance);
    ASSERT_EQ(t.obstacles.size(), 3u);
    EXPECT_FLOAT_EQ(t.obstacles[0].RotationSpeed, 1.0f);
    EXPECT_EQ(t.obstacles[0].NodeWrapMode, HXObstacleDefinition::WrapMode::Once);
    EXPECT_EQ(t.obstacles[0].hitSoundToPlay, HXObstacleDefinition::HitSound::DEFAULT);
    EXPECT_FLOAT_EQ(t.obstacles[0].MovementSpeed, 3.0f);
    // An explicit null counts as absent, so it gives the default of 1 as well.
    EXPECT_FLOAT_EQ(t.obstacles[1].RotationSpeed, 1.0f);
    EXPECT_EQ(t.obstacles[1].NodeWrapMode, HXObstacleDefinition::WrapMode::PingPong);
    // Text that is no number gives 0 here, neither the default 1 nor an error. The required
    // numbers and members such as "chance" are stricter and refuse such text.
    EXPECT_FLOAT_EQ(t.obstacles[2].RotationSpeed, 0.0f);
}

// Several fields are filled from a key with another name: "locationNodes" goes to PositionNodes,
// "activationDistance" to MovementActivationDistance, and "speed" to MovementSpeed. "CameraEffect"
// and "scale" stand in the text without any check, because the loader does not read them.
TEST(KVTileLoaderTest, FullTileReadsEveryMember) {
    KVTileParseResult r = KVTileLoader::LoadNonStatic(TileDoc(
        R"("typeVariation":"2","CoinLocations":["0.00,0.50,1.00","1.50,0.50,2.00"],"CameraEffect":"x",)"
        R"("Powerups":[{"type":"11","chance":"25","location":"1.50,0.50,3.00","UseGlobalChance":"False"}],)"
        R"("Obstacles":[{"type":"Wild2LMinecartR","locationNodes":["0.00,0.00,5.00","0.00,0.00,9.00"],)"
        R"("rotationNodes":["0.00,90.00,0.00"],"CoinLocations":["0.00,1.00,0.00"],"scale":2,)"
        R"("activationDistance":40,"rotationActivationDistance":0.5,"enableAnimateActivationDistance":12,)"
        R"("enableOnActivationDistance":"True","disableOnActivationDistance":"False","animateOnActivationDistance":"TRUE",)"
        R"("wrapMode":"Loop","speed":1E-05,"rotationSpeed":2,"animation":"Swim","hitSound":"METAL",)"
        R"("idleSound":"Wagon","activationSound":"TrainWhistle"}])"));
    ASSERT_FALSE(r.error) << r.error->ToString();
    const KVTile& t = OnlyTile(r);
    EXPECT_EQ(t.variation, 2);
    ASSERT_EQ(t.coinLocations.size(), 2u);
    // The text "1.50,0.50,2.00" is split at the commas into x, y and z. Exact comparison works
    // because all three numbers have an exact binary form.
    EXPECT_EQ(t.coinLocations[1], (Vector3{1.5f, 0.5f, 2.0f}));
    EXPECT_EQ(t.powerups[0].Type, PowerUpType::Random);  // a defined number is accepted
    EXPECT_FLOAT_EQ(t.powerups[0].Chance, 25.0f);
    EXPECT_FALSE(t.powerups[0].UseGlobalPowerupChance);
    const HXObstacleDefinition& o = t.obstacles.at(0);
    EXPECT_EQ(o.Type, HXObstacleType::Wild2LMinecartR);
    EXPECT_EQ(o.PositionNodes.size(), 2u);
    EXPECT_EQ(o.RotationNodes.size(), 1u);
    EXPECT_EQ(o.CoinLocations.size(), 1u);
    EXPECT_FLOAT_EQ(o.MovementActivationDistance, 40.0f);
    EXPECT_FLOAT_EQ(o.RotationActivationDistance, 0.5f);
    EXPECT_FLOAT_EQ(o.enableAnimateActivationDistance, 12.0f);
    EXPECT_TRUE(o.enableOnActivationDistance);
    EXPECT_FALSE(o.disableOnActivationDistance);
    // Written "TRUE" in the document, while the flag before it uses "True": the case of the
    // letters does not matter for truth values.
    EXPECT_TRUE(o.animateOnActivationDistance);
    EXPECT_EQ(o.NodeWrapMode, HXObstacleDefinition::WrapMode::Loop);
    // The document writes 1E-05, so the exponent form has to be understood too.
    EXPECT_FLOAT_EQ(o.MovementSpeed, 1e-5f);
    EXPECT_FLOAT_EQ(o.RotationSpeed, 2.0f);
    EXPECT_EQ(o.animationToPlay, HXObstacleDefinition::AnimationType::Swim);
    EXPECT_EQ(o.hitSoundToPlay, HXObstacleDefinition::HitSound::METAL);
    EXPECT_EQ(o.idleSoundToPlay, HXObstacleDefinition::IdleSound::Wagon);
    EXPECT_EQ(o.activationSound, HXObstacleDefinition::ActivationSound::TrainWhistle);
}

TEST(KVTileLoaderTest, MalformedTilesGiveTypedErrorsAndNoTable) {
    // The three numbers an obstacle cannot do without. Cases that test another member append them,
    // so that the member under test is the only possible failure; the text has no comma of its
    // own, so the case supplies the one before it.
    const std::string okObstacle = R"("activationDistance":1,"rotationActivationDistance":1,"speed":1)";
    struct Case {
        std::string text;
        // Compared whole and left empty when no single member is to blame, as for invalid JSON or
        // a list entry that is no object.
        std::string member;   // expected member of the error
        std::string message;  // part of the expected message
    };
    // The substr case keeps the ten characters `{"FileName` and adds a brace, which leaves a
    // string unclosed. 1e999 is too large for a double and already fails as JSON, so no member is
    // named. Numbers as text work only for some enumerations: a tile type of "8" and a wrapMode of
    // "3" are unknown names. In the last case each tile is valid alone, and only the repeated name
    // "A" is refused.
    const Case cases[] = {
        {"", "", "not valid JSON"},
        {"{\"Tiles\":", "", "not valid JSON"},
        {"[]", "", "not a JSON object"},
        {R"({"Tiles":{}})", "Tiles", "expected an array"},
        {R"({"Tiles":[5]})", "", "JSON object"},
        {TileDoc("").substr(0, 10) + "}", "", "not valid JSON"},
        {R"({"Tiles":[{"Name":"T"}]})", "Type", "missing name"},
        {R"({"Tiles":[{"Name":"T","Type":"Straight"}]})", "Type", "unknown name"},
        {R"({"Tiles":[{"Name":"T","Type":"run"}]})", "Type", "unknown name"},
        {R"({"Tiles":[{"Name":"T","Type":"8"}]})", "Type", "unknown name"},
        {R"({"Tiles":[{"Name":["T"],"Type":"Run"}]})", "Name", "expected a value"},
        {TileDoc(R"("CoinLocations":["1,2"])"), "CoinLocations[0]", "vector"},
        {TileDoc(R"("CoinLocations":[""])"), "CoinLocations[0]", "vector"},
        {TileDoc(R"("CoinLocations":[{}])"), "CoinLocations[0]", "vector"},
        {TileDoc(R"("CoinLocations":"1,2,3")"), "CoinLocations", "expected an array"},
        {TileDoc(R"("CoinCurveData":[{"Position":"0,0,0"}])"), "JumpType", "missing name"},
        {TileDoc(R"("CoinCurveData":[{"JumpType":"STANDARD","MinCoins":"6.5"}])"), "MinCoins", "whole number"},
        {TileDoc(R"("CoinCurveData":[{"JumpType":"STANDARD","FromCenter":"yes"}])"), "FromCenter", "truth value"},
        {TileDoc(R"("CoinCurveData":[{"JumpType":"STANDARD","Offset":"1,5"}])"), "Offset", "decimal"},
        {TileDoc(R"("CoinCurveData":[{"JumpType":"STANDARD","Position":"0;0;0"}])"), "Position", "vector"},
        {TileDoc(R"("Powerups":[{"chance":"5"}])"), "type", "missing name"},
        {TileDoc(R"("Powerups":[{"type":"Magnet","chance":"NaN"}])"), "chance", "decimal"},
        {TileDoc(R"("Powerups":[{"type":"12"}])"), "type", "unknown name"},
        {TileDoc(R"("Powerups":[{"type":"Magnet","UseGlobalChance":"1"}])"), "UseGlobalChance", "truth value"},
        {TileDoc(R"("Obstacles":[{"type":"park1lbench",)" + okObstacle + "}]"), "type", "unknown obstacle"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","rotationActivationDistance":1,"speed":1}])"), "activationDistance", "missing number"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","activationDistance":1,"speed":1}])"), "rotationActivationDistance", "missing"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","activationDistance":1,"rotationActivationDistance":1}])"), "speed", "missing"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","speed":1e999,"activationDistance":1,"rotationActivationDistance":1}])"), "", "not valid JSON"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","wrapMode":"Bounce",)" + okObstacle + "}]"), "wrapMode", "unknown name"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","wrapMode":"3",)" + okObstacle + "}]"), "wrapMode", "unknown name"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","hitSound":"LOUD",)" + okObstacle + "}]"), "hitSound", "unknown name"},
        {TileDoc(R"("Obstacles":[{"type":"TREE","locationNodes":["a,b,c"],)" + okObstacle + "}]"), "locationNodes[0]", "vector"},
        {R"({"Tiles":[{"Name":"A","Type":"Run"},{"Name":"A","Type":"CrossRoad"}]})", "Name", "already exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The second argument comes back as the error's file. The next test leaves it out and
        // still finds "ServerData_tiles" in the message, so that is the default as well.
        KVTileParseResult r = KVTileLoader::LoadNonStatic(c.text, "ServerData_tiles");
        ASSERT_TRUE(r.error.has_value());
        // An error and a partly filled table never come together in these cases, not even when the
        // first tile was fine, as with the repeated name "A".
        EXPECT_TRUE(r.tiles.empty());
        EXPECT_EQ(r.error->file, "ServerData_tiles");
        EXPECT_EQ(r.error->member, c.member) << r.error->ToString();
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->ToString();
    }
}

TEST(KVTileLoaderTest, ErrorNamesTheElementAndTheText) {
    KVTileParseResult r = KVTileLoader::LoadNonStatic(
        R"({"Tiles":[{"Name":"Good","Type":"Run"},{"Name":"Bad one","Type":"Run","Powerups":[{},{"type":"Magic"}]}]})");
    ASSERT_TRUE(r.error);
    // The path leads from the outside in: index 1 is the second tile, its name follows in quotes,
    // and index 0 is that tile's first power-up.
    EXPECT_EQ(r.error->element, "Tiles[1] \"Bad one\".Powerups[0]");
    // The first failure wins: the empty first power-up, before the unknown name of the second.
    EXPECT_EQ(r.error->member, "type");
    // ToString joins the file, the element, the member and the message in this order, and the
    // whole line is compared, so a change of its format shows here.
    EXPECT_EQ(r.error->ToString(), "ServerData_tiles: Tiles[1] \"Bad one\".Powerups[0] member \"type\": missing name");
    KVTileParseResult r2 = KVTileLoader::LoadNonStatic(R"({"Tiles":[{"Name":"X","Type":"Straight"}]})");
    // The error also carries the refused text itself, apart from the message.
    EXPECT_EQ(r2.error->text, "Straight");
}

TEST(KVTileLoaderTest, IgnoresMembersTheRunnerDoesNotRead) {
    // The members that are not read hold values of odd types, such as a number for "FileName" and
    // text for "scale". They may hold anything that is valid JSON, whereas a wrong type in a
    // member that is read, such as "Name", is an error.
    KVTileParseResult r = KVTileLoader::LoadNonStatic(
        R"({"FileName":5,"Version":"x","Other":[[[]]],"Tiles":[{"Name":"T","Type":"Portal","CameraEffect":[1],)"
        R"("CoinSetData":"junk","Obstacles":[{"type":"TREE","scale":"big","activationDistance":1,)"
        R"("rotationActivationDistance":1,"speed":1}]}]})");
    ASSERT_FALSE(r.error) << r.error->ToString();
    EXPECT_EQ(OnlyTile(r).type, EnCellType::Portal);
}

// A tile document without its tile list is refused, naming the member, as other level errors are.
TEST(KVTileLoaderTest, ADocumentWithoutItsTileListIsRefused) {
    // An absent key and an explicit null must end in the same error.
    for (const char* text : {"{}", R"({"Tiles":null})"}) {
        KVTileParseResult r = KVTileLoader::LoadNonStatic(text);
        ASSERT_TRUE(r.error) << text;
        EXPECT_EQ(r.error->member, "Tiles") << text;
        EXPECT_EQ(r.error->message, "missing array") << text;
    }
}

TEST(KVTileLoaderTest, StraightEmptyIsAPlainRunTile) {
    // Keeps a reference without keeping the pointer. That works because both calls give the same
    // lasting tile, which the last check of this test confirms by address.
    const KVTile& t = *KVTile::StraightEmpty();
    EXPECT_EQ(t.name, "Straight empty");
    EXPECT_EQ(t.type, EnCellType::Run);
    EXPECT_TRUE(t.coinLocations.empty() && t.coinCurves.empty() && t.powerups.empty() && t.obstacles.empty());
    EXPECT_EQ(KVTile::StraightEmpty().get(), &t);
}
