/*
 * Checks that fruit patterns are read from JSON and that bad input still gives a playable library.
 * Load takes a file path and Parse takes the text itself; what was wrong with the input is listed
 * in the library's `problems`. A pattern that can't be used is dropped, and a list left with none
 * is replaced by a built-in one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/TextResources.h"
#include "minigames/FruitShotLibrary.h"

namespace {
bool Mentions(const FruitShotLibrary& lib, const std::string& text) {
    for (const std::string& p : lib.problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// A one-record pattern as JSON. The kind is pasted in as given, so an unknown one can be tried.
std::string Pattern(const char* name, const char* kind = "AnyFruit") {
    return std::string(R"({"name": ")") + name + R"(", "shotData": [{"delay": 1, "objectsToShoot": ")" + kind + R"("}]})";
}
}  // namespace

TEST(FruitShotLibraryTest, TheShippedPatternsLoadWhole) {
    FruitShotLibrary lib = FruitShotLibrary::Load((TextResources::DataDirectory() / "minigames" / "fruit-shots.json").string());
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(lib.problems.empty()) << lib.problems.front();
    EXPECT_EQ(lib.tutorialShot.name, "tutorial");
    EXPECT_GE(lib.easy.size(), 2u);
    EXPECT_GE(lib.medium.size(), 2u);
}

TEST(FruitShotLibraryTest, BadInputFallsBackAndIsReported) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
        std::size_t easy;
        std::size_t medium;
    };
    const std::string easyTwo = "[" + Pattern("e1") + "," + Pattern("e2") + "]";
    const std::string mediumTwo = "[" + Pattern("m1") + "," + Pattern("m2") + "]";
    const std::string singles = std::string(R"("tutorialShot": )") + Pattern("t") + R"(, "selectedShot": )" + Pattern("s");
    // The last two columns are the list sizes after repair. A single easy pattern is kept but
    // reported; three with one bad kind leave 2; the lone medium pattern with delay 99 is dropped,
    // so the built-in 2 take its place.
    const Case cases[] = {
        {"not JSON", "{", "do not parse", 2, 2},
        {"not an object", "[1, 2]", "do not parse", 2, 2},
        {"one easy pattern", "{" + singles + R"(, "easyShotObjects": [)" + Pattern("e1") + R"(], "mediumShotObjects": )" + mediumTwo + "}",
         "fewer than two", 1, 2},
        {"an unknown kind drops its pattern",
         "{" + singles + R"(, "easyShotObjects": [)" + Pattern("e1") + "," + Pattern("e2") + "," + Pattern("bad", "Banana") +
             R"(], "mediumShotObjects": )" + mediumTwo + "}",
         "unknown kind", 2, 2},
        {"an empty list uses the built-in one", "{" + singles + R"(, "easyShotObjects": [], "mediumShotObjects": )" + mediumTwo + "}",
         "no usable pattern", 2, 2},
        {"a delay out of range", "{" + singles + R"(, "easyShotObjects": )" + easyTwo +
             R"(, "mediumShotObjects": [{"shotData": [{"delay": 99, "objectsToShoot": "Bomb"}]}])" + "}",
         "out of range", 2, 2},
        {"a missing opening pattern", "{" + std::string(R"("easyShotObjects": )") + easyTwo + R"(, "mediumShotObjects": )" + mediumTwo + "}",
         "tutorialShot: missing", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FruitShotLibrary lib = FruitShotLibrary::Parse(c.text);
        EXPECT_TRUE(Mentions(lib, c.problem));
        EXPECT_EQ(lib.easy.size(), c.easy);
        EXPECT_EQ(lib.medium.size(), c.medium);
        // In each case both opening patterns still have something to launch, even when the text
        // gave none.
        EXPECT_FALSE(lib.tutorialShot.shotData.empty());
        EXPECT_FALSE(lib.firstShot.shotData.empty());
    }
}
