#include <gtest/gtest.h>

#include <string>

#include "minigames/rhythm/HighScoreFile.h"

using Scoring::HighScoreFile;
using HighScores = Scoring::SaveData;
using Scoring::SongSaveData;

namespace {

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
    return Header + Record + static_cast<char>(json.size()) + json + "\x0B";
}

TEST(HighScoreFile, WritesOneSongByteForByte) {
    const std::string json =
        R"({"m_SongSaveData":[{"m_SongName":"Tune A","m_ScoreData":{"m_NoteAccuracyIDHistogram":[0,1,0],"m_FullScore":1500.0,"m_MaxChain":12}}]})";
    ASSERT_EQ(json.size(), 133u);
    const std::string bytes = HighScoreFile::Encode(OneSong("Tune A", 1500.0f, 12, {0, 1, 0}));
    EXPECT_EQ(bytes, Header + Record + "\x85\x01" + json + "\x0B");
    EXPECT_EQ(bytes.size(), 17 + 5 + 2 + json.size() + 1);
}

TEST(HighScoreFile, TheLengthPrefixGrowsAtEachSevenBits) {
    struct Case {
        std::size_t length;
        std::string prefix;
    } cases[] = {{127, "\x7F"}, {128, std::string("\x80\x01", 2)}, {16383, "\xFF\x7F"}, {16384, std::string("\x80\x80\x01", 3)}};
    const std::size_t base = HighScoreFile::ToJson(OneSong("", 0.0f, 0), false).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string prefix;
        HighScoreFile::AppendLength(prefix, c.length);
        EXPECT_EQ(prefix, c.prefix);
        const HighScores data = OneSong(std::string(c.length - base, 'x'), 5.0f, 1);
        const std::string bytes = HighScoreFile::Encode(data);
        EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix);
        std::string error;
        const auto back = HighScoreFile::Decode(bytes, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->GetSongSaveData()[0].SongName(), data.GetSongSaveData()[0].SongName());
    }
}

TEST(HighScoreFile, NamesWithQuotesAndOtherScriptsComeBackAsWritten) {
    HighScores data = OneSong("Tr\xC3\xA8s \"vite\" \\ \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\xA5\x81", 1234.5f, 7, {0, 2, 3, 1});
    data.m_SongSaveData.push_back(OneSong("Second", 10.0f, 1).m_SongSaveData[0]);
    std::string error;
    const auto back = HighScoreFile::Decode(HighScoreFile::Encode(data), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->GetSongSaveData().size(), 2u);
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
    EXPECT_FLOAT_EQ(partial->GetSongSaveData()[0].GetScoreData().FullScore(), 3.0f);

    const std::string good = HighScoreFile::Encode(OneSong("A", 1.0f, 1));
    std::string hugeHistogram = R"({"m_SongSaveData":[{"m_SongName":"A","m_ScoreData":{"m_NoteAccuracyIDHistogram":[)";
    for (int i = 0; i <= 100000; ++i) hugeHistogram += i ? ",0" : "0";
    hugeHistogram += "]}}]}";
    std::string longWrap = Header + Record;
    HighScoreFile::AppendLength(longWrap, hugeHistogram.size());
    longWrap += hugeHistogram + "\x0B";
    struct Case {
        const char* name;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(HighScoreFile::Decode(c.bytes, reason));
        EXPECT_FALSE(reason.empty());
    }
}

}  // namespace
