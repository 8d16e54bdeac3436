/*
 * Checks the text side of the engine: string tables with named variables, and the formatting and
 * strict parsing of numbers and dates. The table tests write small JSON files into a temporary
 * folder, point TextResources at it and look keys up through Localization. Both keep state for the
 * whole process, so it is reset around each of those tests. The number and date tests need no
 * files and run mostly from lists of inputs and expected results.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/DateText.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/TextResources.h"
#include "tests/support/TestDataDir.h"
#include "tests/support/TestFolder.h"

namespace {
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder::NewPath("strings");
        std::filesystem::create_directories(folder / "strings");
        // Each test has its own folder, and the reset that follows drops tables and culture left
        // by an earlier test.
        TextResources::SetDataDirectory(folder);
        Localization::ResetForTests();
    }
    void TearDown() override {
        Localization::ResetForTests();
        TextResources::ResetForTests();
        std::filesystem::remove_all(folder);
    }
    void WriteTable(const std::string& culture, const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a lookup reads it. Tests write a table before they first use its culture.
        std::ofstream(folder / "strings" / (culture + ".json")) << json;
    }
    std::filesystem::path folder;
};
}  // namespace

TEST_F(LocalizationTest, GetAndFormatWithNamedVariables) {
    WriteTable("en-GB", R"({"Boost": "You have {primaryArgument} boosts",
                           "Two": "{secondaryArgument} of {primaryArgument}, {unknown} stays",
                           "Bones": "{primaryArgument} {primaryArgument:plural:Bone|Bones}"})");
    // Get returns the stored text with its variables unfilled; only Format replaces them.
    EXPECT_EQ(Localization::Get("Boost"), "You have {primaryArgument} boosts");
    EXPECT_EQ(Localization::Format("Boost", {{"primaryArgument", "5"}}), "You have 5 boosts");
    EXPECT_EQ(Localization::Format("Two", {{"primaryArgument", "10"}, {"secondaryArgument", "3"}}),
              "3 of 10, {unknown} stays");
    // The plural form takes the first word for 1 and the second for the other counts here, 0
    // included.
    EXPECT_EQ(Localization::Format("Bones", {{"primaryArgument", "1"}}), "1 Bone");
    EXPECT_EQ(Localization::Format("Bones", {{"primaryArgument", "0"}}), "0 Bones");
    EXPECT_EQ(Localization::Format("Bones", {{"primaryArgument", "12"}}), "12 Bones");
}

TEST(LocalizationFormatText, LeavesWhatItCannotFill) {
    const Localization::Arguments args{{"a", "X"}, {"b", "{a}"}};
    // Doubled braces are no escape: in "{{a}}" the outer pair is plain text and the inner {a} is
    // filled, giving "{X}". A plural with one word and no "|" is malformed and stays as written,
    // as does an unknown modifier such as "upper".
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{a}{a}", "XX"},
        {"{b}", "{a}"},  // a replacement is not read again
        {"{", "{"},
        {"}{a", "}{a"},
        {"{}", "{}"},
        {"{{a}}", "{X}"},
        {"{a b}", "{a b}"},
        {"{a:plural:one}", "{a:plural:one}"},
        {"{a:upper}", "{a:upper}"},
        {"{missing:plural:x|y}", "{missing:plural:x|y}"},
        {"no variables", "no variables"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::FormatText(c.text, args), c.expected) << c.text;
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndLogsOnce) {
    WriteTable("en-GB", R"({"A": "a"})");
    LogCapture log;
    EXPECT_EQ(Localization::Get("Nope"), "Nope");
    EXPECT_EQ(Localization::Get("Nope"), "Nope");
    // A missing key serves as its own text, so its variables are still filled.
    EXPECT_EQ(Localization::Format("Nope {x}", {{"x", "1"}}), "Nope 1");
    EXPECT_FALSE(Localization::Has("Nope"));
    // Two Gets and one Has asked for this key, yet one line is logged. The quotes in the search
    // keep 'Nope {x}' from being counted too.
    EXPECT_EQ(log.Count("'Nope'"), 1u);
    EXPECT_EQ(log.Count("'Nope {x}'"), 1u);
}

TEST_F(LocalizationTest, BadTablesAndCultures) {
    // One bad value does not spoil the table: the entries that are not strings are reported and
    // left out, and "Good" still works.
    WriteTable("en-GB", R"({"Good": "g", "Number": 5, "List": ["x"]})");
    LogCapture log;
    EXPECT_EQ(Localization::Get("Good"), "g");
    EXPECT_FALSE(Localization::Has("Number"));
    EXPECT_TRUE(log.Contains("strings/en-GB.json: key 'Number'"));
    EXPECT_TRUE(log.Contains("strings/en-GB.json: key 'List'"));

    // The file is valid JSON but an array. The culture still changes, and the lookup gives the key
    // itself and not the English text.
    WriteTable("fr-FR", "[1, 2]");
    Localization::SetCulture("fr-FR");
    EXPECT_EQ(Localization::Culture(), "fr-FR");
    EXPECT_EQ(Localization::Get("Good"), "Good");
    EXPECT_TRUE(log.Contains("strings/fr-FR.json is not a JSON object"));

    // A culture names a file in the strings folder, so a name that climbs out of it is refused and
    // the current culture stays.
    Localization::SetCulture("../en-GB");
    EXPECT_EQ(Localization::Culture(), "fr-FR");
    EXPECT_TRUE(log.Contains("culture '../en-GB' refused"));
    Localization::SetCulture("en-GB");
    EXPECT_EQ(Localization::Get("Good"), "g");
}

TEST(LocalizationShippedData, EnglishTableLoads) {
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Localization::ResetForTests();
    LogCapture log;
    // This first lookup after the reset happens under the capture, so errors from loading the
    // table are counted below.
    EXPECT_TRUE(Localization::Has("SinglewordPlay"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
    Localization::ResetForTests();
    TextResources::ResetForTests();
}

TEST(NumberTextTest, FormatsEnGbNumbers) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {
        {1234, "N0", "1,234"},
        {0, "N0", "0"},
        {999, "N0", "999"},
        {1000, "N0", "1,000"},
        {-1234567, "N0", "-1,234,567"},
        {1234.5, "N0", "1,235"},  // half away from zero
        {2.5, "N0", "3"},
        {-2.5, "N0", "-3"},
        {0.4, "N0", "0"},
        {-0.4, "N0", "0"},  // no "-0"
        {1234.5678, "N2", "1,234.57"},
        {0.125, "N2", "0.13"},  // exactly half
        {1.005, "N2", "1.00"},  // just below half as a double
        {-0.125, "N2", "-0.13"},
        {999.995, "N2", "1,000.00"},  // carries into a new group
        {999999.999, "N2", "1,000,000.00"},
        {12, "N", "12.00"},
        {3, "N1", "3.0"},
        {1e21, "N0", "1,000,000,000,000,000,000,000"},
        {std::numeric_limits<double>::quiet_NaN(), "N0", "NaN"},
        {std::numeric_limits<double>::infinity(), "N2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "N0", "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.format), c.expected) << c.value << " " << c.format;

    EXPECT_EQ(NumberText::Format(1234), "1,234");
    EXPECT_EQ(NumberText::Format(-5, "N2"), "-5.00");
    // The smallest long long has no positive counterpart in its type, so simply negating it would
    // overflow.
    EXPECT_EQ(NumberText::Format(std::numeric_limits<long long>::min()), "-9,223,372,036,854,775,808");
    // This is 2^53 + 1, which a double can't hold; it would come out ending in 992.
    EXPECT_EQ(NumberText::Format(9007199254740993LL), "9,007,199,254,740,993");  // no trip through double
    EXPECT_EQ(NumberText::Format(1234.0f), "1,234");
    EXPECT_EQ(NumberText::Format(std::numeric_limits<unsigned long long>::max()), "18,446,744,073,709,551,615");
    // A uint8_t is a character type in C++ and must still print as a number.
    EXPECT_EQ(NumberText::Format(std::uint8_t{200}), "200");

    LogCapture log;
    // A format that is not understood falls back to N0 and logs a warning; N16 is refused in the
    // same way, which makes the two warnings counted below.
    EXPECT_EQ(NumberText::Format(1234.4, "X9"), "1,234");
    EXPECT_EQ(NumberText::Format(5, "N16"), "5");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2u);
}

TEST(NumberTextTest, ParsesStrictlyWhateverTheLocale) {
    // A locale with "," as the decimal mark must not change anything; it may not be installed.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied, because the next setlocale call may overwrite the string returned.
    std::string restore = previous ? previous : "C";
    // If the locale is missing, this call fails and leaves the current one, and the checks then
    // run under that.
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    EXPECT_EQ(NumberText::ParseInt("42"), 42);
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(NumberText::ParseLong("9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_EQ(NumberText::ParseFloat("0.5"), 0.5f);
    EXPECT_EQ(NumberText::ParseFloat("-1.25e2"), -125.0f);
    EXPECT_EQ(NumberText::ParseDouble("1e-300"), 1e-300);
    EXPECT_EQ(NumberText::ParseFloat("3"), 3.0f);
    // 2147483648 is one above the largest int, so overflow gives no value instead of a wrapped or
    // clamped one.
    for (const char* bad : {"", " 1", "1 ", "+1", "1x", "0x10", "1,000", "2147483648", "--1", "1.5", "-"}) {
        EXPECT_FALSE(NumberText::ParseInt(bad)) << bad;
    }
    // 1e40 is a valid number but above the largest float, about 3.4e38. The words for NaN and
    // infinity are refused even though Format can write them.
    for (const char* bad : {"", "0,5", "1.5f", " 1.5", "1.5 ", "nan", "NaN", "inf", "-infinity", "1e40", "1e",
                            "+1.5", "0x1p3", "."}) {
        EXPECT_FALSE(NumberText::ParseFloat(bad)) << bad;
    }
    EXPECT_FALSE(NumberText::ParseDouble("1e999"));
    // The EXPECT checks do not end the test when they fail, so this line is still reached and
    // later tests get their locale back.
    std::setlocale(LC_ALL, restore.c_str());
}

TEST(DateTextTest, FormatsAndParsesTheEnGbPattern) {
    using namespace std::chrono;
    sys_seconds t = sys_days{2026y / December / 7} + 13h + 5min + 9s;
    EXPECT_EQ(DateText::Format(t), "07/12/2026 13:05:09");
    EXPECT_EQ(DateText::Parse("07/12/2026 13:05:09"), t);
    // The same count of seconds as a local time gives the same text, so no zone offset is applied.
    EXPECT_EQ(DateText::Format(local_seconds{t.time_since_epoch()}), "07/12/2026 13:05:09");
    EXPECT_EQ(DateText::ParseLocal("07/12/2026 13:05:09")->time_since_epoch(), t.time_since_epoch());

    sys_seconds leap = sys_days{2024y / February / 29} + 23h + 59min + 59s;
    EXPECT_EQ(DateText::Parse(DateText::Format(leap)), leap);
    // Times before 1970 are negative, so the day must be rounded down; rounding towards zero would
    // give 21 July.
    sys_seconds early = sys_days{1969y / July / 20} + 20h + 17min;
    EXPECT_EQ(DateText::Format(early), "20/07/1969 20:17:00");
    EXPECT_EQ(DateText::Parse(DateText::Format(early)), early);

    // The list mixes wrong shapes, such as a one-digit day, missing seconds or a trailing space,
    // with well-formed dates that don't exist. 29/02/2025 fails because 2025 is no leap year, and
    // hour 24 and second 60 are out of range.
    for (const char* bad : {"", "7/12/2026 13:05:09", "07/12/2026 13:05", "07/12/2026 13:05:09 ",
                            "07-12-2026 13:05:09", "31/11/2026 10:00:00", "29/02/2025 10:00:00",
                            "07/13/2026 10:00:00", "00/12/2026 10:00:00", "07/12/2026 24:00:00",
                            "07/12/2026 10:60:00", "07/12/2026 10:00:60", "07/12/0000 10:00:00",
                            "12/07/2026 1:05:09 PM", "07/12/2026T13:05:09", "+7/12/2026 13:05:09"}) {
        EXPECT_FALSE(DateText::Parse(bad)) << bad;
    }
}
