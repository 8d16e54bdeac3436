/*
 * Pins the high-score file down to its bytes: a fixed header and record start, a length prefix, a
 * JSON text and one end byte. Encode and Decode are run against hand-built bytes, against each
 * other and against a long list of damaged files. The JSON inside is checked on its own as well,
 * with ToJson compared to the JSON library's dump and FromJson fed unusual but valid spellings.
 * The writer has one exact form, while the reader takes any valid spelling of the known members
 * and refuses the rest with a reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "minigames/rhythm/HighScoreFile.h"

using Scoring::HighScoreFile;
using HighScores = Scoring::SaveData;
using Scoring::SongSaveData;

namespace {

// The length is passed explicitly because the bytes contain NULs, at which a plain C string would
// end. The header fills offsets 0 to 16 and the record start 17 to 21, so the length prefix begins
// at 22; the tests below rely on these offsets.
const std::string Header("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);
const std::string Record("\x06\x01\x00\x00\x00", 5);

HighScores OneSong(std::string name, float score, int chain, std::vector<int> histogram = {}) {
    HighScores data;
    SongSaveData entry;
    entry.m_SongName = std::move(name);
    entry.m_ScoreData.m_FullScore = score;
    entry.m_ScoreData.m_MaxChain = chain;
    entry.m_ScoreData.m_NoteAccuracyIDHistogram = std::move(histogram);
    data.m_SongSaveData.push_back(std::move(entry));
    return data;
}

// The file's bytes around a JSON text (the length prefix is one byte).
std::string Wrap(const std::string& json) {
    // Holds for texts of up to 127 bytes. From 128 on the byte's top bit would mean that another
    // length byte follows, so longer texts must go through AppendLength.
    return Header + Record + static_cast<char>(json.size()) + json + "\x0B";
}

TEST(HighScoreFile, WritesOneSongByteForByte) {
    const std::string json =
        R"({"m_SongSaveData":[{"m_SongName":"Tune A","m_ScoreData":{"m_NoteAccuracyIDHistogram":[0,1,0],"m_FullScore":1500.0,"m_MaxChain":12}}]})";
    // 133 needs two prefix bytes: 0x85 carries the low seven bits, 5, with the top bit set for
    // more to come, and 0x01 adds 1 * 128.
    ASSERT_EQ(json.size(), 133u);
    const std::string bytes = HighScoreFile::Encode(OneSong("Tune A", 1500.0f, 12, {0, 1, 0}));
    EXPECT_EQ(bytes, Header + Record + "\x85\x01" + json + "\x0B");
    EXPECT_EQ(bytes.size(), 17 + 5 + 2 + json.size() + 1);
}

// Each pair of cases sits on both sides of a limit: 127 is the last length in one byte and 16383
// the last in two. Seven bits go into each byte, lowest first, so 128 becomes 80 01.
TEST(HighScoreFile, TheLengthPrefixGrowsAtEachSevenBits) {
    struct Case {
        std::size_t length;
        std::string prefix;
    } cases[] = {{127, "\x7F"}, {128, std::string("\x80\x01", 2)}, {16383, "\xFF\x7F"}, {16384, std::string("\x80\x80\x01", 3)}};
    // The size of the text around an empty name, 118 bytes. The songs below use a score of 5.0 and
    // a chain of 1, which print as wide as 0.0 and 0, so a name of length - base characters gives
    // exactly the wanted size: 9 for 127.
    const std::size_t base = HighScoreFile::ToJson(OneSong("", 0.0f, 0), false).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string prefix;
        HighScoreFile::AppendLength(prefix, c.length);
        EXPECT_EQ(prefix, c.prefix);
        const HighScores data = OneSong(std::string(c.length - base, 'x'), 5.0f, 1);
        const std::string bytes = HighScoreFile::Encode(data);
        // The prefix follows 17 header bytes and 5 record bytes.
        EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix);
        std::string error;
        const auto back = HighScoreFile::Decode(bytes, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->GetSongSaveData()[0].SongName(), data.GetSongSaveData()[0].SongName());
    }
}

TEST(HighScoreFile, NamesWithQuotesAndOtherScriptsComeBackAsWritten) {
    // The name mixes quotes and a backslash, which JSON must escape, with UTF-8 sequences of two,
    // three and four bytes.
    HighScores data = OneSong("Tr\xC3\xA8s \"vite\" \\ \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\xA5\x81", 1234.5f, 7, {0, 2, 3, 1});
    data.m_SongSaveData.push_back(OneSong("Second", 10.0f, 1).m_SongSaveData[0]);
    std::string error;
    const auto back = HighScoreFile::Decode(HighScoreFile::Encode(data), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->GetSongSaveData().size(), 2u);
    // The entries are compared by index, so their order has to survive as well.
    for (std::size_t i = 0; i < 2; ++i) {
        const SongSaveData& a = data.GetSongSaveData()[i];
        const SongSaveData& b = back->GetSongSaveData()[i];
        EXPECT_EQ(a.SongName(), b.SongName());
        EXPECT_EQ(a.GetScoreData().NoteAccuracyIDHistogram(), b.GetScoreData().NoteAccuracyIDHistogram());
        EXPECT_FLOAT_EQ(a.GetScoreData().FullScore(), b.GetScoreData().FullScore());
        EXPECT_EQ(a.GetScoreData().MaxChain(), b.GetScoreData().MaxChain());
    }
}

TEST(HighScoreFile, AReaderFillsWhatItFindsAndRefusesEverythingElse) {
    std::string error;
    const auto partial = HighScoreFile::Decode(Wrap(R"({"m_SongSaveData":[{"m_SongName":"A","m_ScoreData":{"m_FullScore":3}}]})"), error);
    ASSERT_TRUE(partial) << error;
    // The missing chain and histogram are no error, and the whole number 3 is accepted as a score.
    EXPECT_FLOAT_EQ(partial->GetSongSaveData()[0].GetScoreData().FullScore(), 3.0f);

    // The cases below overwrite single bytes of this file. Its text is 119 bytes long, so after
    // the prefix 120 bytes remain with the end byte; a prefix of 0x7F asks for 127 and runs past
    // the file.
    const std::string good = HighScoreFile::Encode(OneSong("A", 1.0f, 1));
    std::string hugeHistogram = R"({"m_SongSaveData":[{"m_SongName":"A","m_ScoreData":{"m_NoteAccuracyIDHistogram":[)";
    // Both ends are included, which gives 100,001 entries, one over the limit. The text is about
    // 200 KB, far below the 1 MiB limit, so it is not the string's size that gets it refused.
    for (int i = 0; i <= 100000; ++i) hugeHistogram += i ? ",0" : "0";
    hugeHistogram += "]}}]}";
    std::string longWrap = Header + Record;
    HighScoreFile::AppendLength(longWrap, hugeHistogram.size());
    longWrap += hugeHistogram + "\x0B";
    // Several cases sit just past a limit. The prefix 81 80 40 reads as 1 + 64 * 16384 =
    // 1,048,577, one byte over 1 MiB; 4294967296 is 2^32, which would turn into 0 if cut down to
    // 32 bits; 1e300 fits a double but not a float, and 1e400 fits neither.
    struct Case {
        const char* name;
        // Raw literals leave backslashes for the JSON reader to judge, while plain ones put the
        // real byte into the text, as with the tab. The NUL case passes its length, 22, to keep
        // the NUL behind the 21-byte document.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated header", Header.substr(0, 10)},
        {"wrong header version", std::string(good).replace(9, 1, "\x02")},
        {"wrong record type", std::string(good).replace(17, 1, "\x07")},
        {"wrong object id", std::string(good).replace(18, 1, "\x02")},
        {"prefix longer than the file", std::string(good).replace(22, 1, "\x7F")},
        {"six-byte prefix", Header + Record + std::string("\x81\x80\x80\x80\x80\x00", 6) + "{}\x0B"},
        {"cut-off prefix", Header + Record + "\x81"},
        {"string over 1 MiB", Header + Record + std::string("\x81\x80\x40", 3) + "{}\x0B"},
        {"missing end record", good.substr(0, good.size() - 1)},
        {"bytes after the end", good + "x"},
        {"invalid UTF-8", Wrap("{\"m_SongSaveData\":[{\"m_SongName\":\"\xC3\x28\"}]}")},
        {"overlong UTF-8", Wrap("{\"m_SongSaveData\":[{\"m_SongName\":\"\xC0\xAF\"}]}")},
        {"not JSON", Wrap("{\"m_SongSaveData\":[")},
        {"root not an object", Wrap("[]")},
        {"list not an array", Wrap(R"({"m_SongSaveData":{}})")},
        {"name a number", Wrap(R"({"m_SongSaveData":[{"m_SongName":5}]})")},
        {"score a string", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_FullScore":"9"}}]})")},
        {"chain fractional", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_MaxChain":1.5}}]})")},
        {"chain past int", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_MaxChain":4294967296}}]})")},
        {"histogram entry a string", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_NoteAccuracyIDHistogram":["0"]}}]})")},
        {"score past float", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_FullScore":1e300}}]})")},
        {"extra root member", Wrap(R"({"m_SongSaveData":[],"x":1})")},
        {"extra entry member", Wrap(R"({"m_SongSaveData":[{"m_SongName":"A","x":1}]})")},
        {"extra score member", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_Rank":1}}]})")},
        {"too deep", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_NoteAccuracyIDHistogram":[[0]]}}]})")},
        {"histogram over 100,000 entries", longWrap},
        {"text after the document", Wrap(R"({"m_SongSaveData":[]} {})")},
        {"unclosed text", Wrap(R"({"m_SongSaveData":[{"m_SongName":"A}]})")},
        {"raw control character", Wrap("{\"m_SongSaveData\":[{\"m_SongName\":\"a\tb\"}]}")},
        {"NUL byte", Wrap(std::string("{\"m_SongSaveData\":[]}\0", 22))},
        {"unknown escape", Wrap(R"({"m_SongSaveData":[{"m_SongName":"\x41"}]})")},
        {"short \\u escape", Wrap(R"({"m_SongSaveData":[{"m_SongName":"\u04"}]})")},
        {"lone low surrogate", Wrap(R"({"m_SongSaveData":[{"m_SongName":"\udd41"}]})")},
        {"high surrogate alone", Wrap(R"({"m_SongSaveData":[{"m_SongName":"\ud83e."}]})")},
        {"leading zero", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_MaxChain":01}}]})")},
        {"point without digits", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_FullScore":1.}}]})")},
        {"exponent without digits", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_FullScore":1e}}]})")},
        {"lone minus", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_MaxChain":-}}]})")},
        {"score past double", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_FullScore":1e400}}]})")},
        {"score null", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_FullScore":null}}]})")},
        {"trailing comma", Wrap(R"({"m_SongSaveData":[{"m_ScoreData":{"m_NoteAccuracyIDHistogram":[0,]}}]})")},
        {"missing colon", Wrap(R"({"m_SongSaveData" []})")},
        {"unclosed array", Wrap(R"({"m_SongSaveData":[)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(HighScoreFile::Decode(c.bytes, reason));
        // Only the presence of a reason is checked, not which rule refused the file, so a case can
        // still pass if a different check catches it first.
        EXPECT_FALSE(reason.empty());
    }
}

// The compact text is written by hand; it must stay what the JSON library's compact dump of the same
// ordered document gives, or files written before and after differ.
TEST(HighScoreFile, TheCompactTextIsTheLibrarysDumpByteForByte) {
    HighScores data;
    // The songs cover what a hand-written dump can get wrong: control characters with and without
    // a short escape, invalid UTF-8, negative zero, the limits of int and float, and NaN, which
    // the library writes as null.
    const struct {
        std::string name;
        float score;
        int chain;
        std::vector<int> histogram;
    } songs[] = {
        {"Plain", 1500.0f, 12, {0, 1, 0}},
        {"Tabs\t, lines\n\r, \b\f, \x01 and \x1F, \"quotes\" and \\ and /", 0.1f, -3, {-1, 2147483647}},
        {"Bad \xC3\x28 bytes \xFF", 1e20f, std::numeric_limits<int>::min(), {}},
        {"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\xA5\x81", -0.0f, 0, {3}},
        {"", 1e-30f, 1, {}},
        {"Not a number", std::numeric_limits<float>::quiet_NaN(), 2, {}},
        {"Largest", std::numeric_limits<float>::max(), 3, {}},
    };
    // The ordered type keeps members as they are inserted; the plain one would sort them by name,
    // and the texts could not match.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& song : songs) {
        data.m_SongSaveData.push_back(OneSong(song.name, song.score, song.chain, song.histogram).m_SongSaveData[0]);
        nlohmann::ordered_json score = nlohmann::ordered_json::object();
        score["m_NoteAccuracyIDHistogram"] = song.histogram;
        // The library stores the float as a double and prints the shortest text for that double,
        // so 0.1f comes out as 0.10000000149011612 and not as 0.1.
        score["m_FullScore"] = song.score;
        score["m_MaxChain"] = song.chain;
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["m_SongName"] = song.name;
        entry["m_ScoreData"] = std::move(score);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["m_SongSaveData"] = std::move(list);
    // An indent of -1 gives the compact form, and the replace handler puts a replacement character
    // where invalid UTF-8 would otherwise make the dump throw.
    EXPECT_EQ(HighScoreFile::ToJson(data, false), root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    EXPECT_EQ(HighScoreFile::ToJson(HighScores(), false), R"({"m_SongSaveData":[]})");
}

TEST(HighScoreFile, AnyJsonSpellingOfTheRecordsReads) {
    HighScores data = OneSong("Tr\xC3\xA8s \"vite\"", 1234.5f, 7, {0, 2, 3, 1});
    data.m_SongSaveData.push_back(OneSong("Second", 10.0f, 1).m_SongSaveData[0]);
    std::string error;
    // The indented debug copy.
    const auto indented = HighScoreFile::FromJson(HighScoreFile::ToJson(data, true), error);
    ASSERT_TRUE(indented) << error;
    // Comparing the compact texts covers all members at once.
    EXPECT_EQ(HighScoreFile::ToJson(*indented, false), HighScoreFile::ToJson(data, false));

    // Escapes, spacing, a byte-order mark, members in another order and repeated (the last one kept).
    const auto spelled = HighScoreFile::FromJson(
        "\xEF\xBB\xBF \r\n{ \"m_SongSaveData\" : [ { \"m_ScoreData\" : { \"m_MaxChain\" : -0 , \"m_FullScore\" : 25E-1 ,"
        " \"m_NoteAccuracyIDHistogram\" : [ 9 ] , \"m_NoteAccuracyIDHistogram\" : [ 1 , 2 ] } ,"
        " \"m_SongName\" : \"x\" , \"m_SongName\" : \"\\u00e8\\/\\ud83e\\udd41\\u0041\" } ,"
        " {\"m_ScoreData\":{\"m_FullScore\":-1e-400}} ] }\t",
        error);
    ASSERT_TRUE(spelled) << error;
    ASSERT_EQ(spelled->GetSongSaveData().size(), 2u);
    const SongSaveData& first = spelled->GetSongSaveData()[0];
    // The surrogate pair d83e dd41 joins into one character of four UTF-8 bytes. The literal is
    // split before the A because A is a hex digit and would be read as part of the escape.
    EXPECT_EQ(first.SongName(), "\xC3\xA8/\xF0\x9F\xA5\x81" "A");
    // A repeated member replaces the earlier one: the 9 is gone, not followed by 1 and 2.
    EXPECT_EQ(first.GetScoreData().NoteAccuracyIDHistogram(), (std::vector<int>{1, 2}));
    // 25E-1 is 2.5; a capital E and a negative exponent are valid JSON.
    EXPECT_FLOAT_EQ(first.GetScoreData().FullScore(), 2.5f);
    EXPECT_EQ(first.GetScoreData().MaxChain(), 0);
    // -1e-400 is too small for a double and reads as zero, whereas a number too large is refused.
    EXPECT_EQ(spelled->GetSongSaveData()[1].GetScoreData().FullScore(), 0.0f);
}

}  // namespace
