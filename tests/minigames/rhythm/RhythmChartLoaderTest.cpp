/*
 * Feeds chart text and folders of chart files to the loader and checks the song that comes out, or
 * the reason it was refused. Parsing depends on two things set up beforehand: the music must be in
 * the clip library under the chart's name, and each note kind must have a prefab in the templates.
 * A bad chart yields null, an error text and a log line, while a folder load carries on past it to
 * the other files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../../support/TestFolder.h"
#include "engine/AudioClipLibrary.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/RhythmChartLoader.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmTrack.h"

namespace {
// The templates hold the addresses of the two prefabs, so these are declared first and the struct
// should not be copied. It must also outlive the parsed songs, whose note definitions point at the
// same prefabs.
struct Kinds {
    Prefab tap{"Tap", [](GameObject&) {}};
    Prefab hold{"Hold", [](GameObject&) {}};
    RhythmChartLoader::NoteTemplates templates{{"tap", &tap}, {"hold", &hold}};
};

// Wraps clip entries in an otherwise valid chart. The head can be replaced to change or drop the
// tempo and lanes, while the name and the music, starting at 0.5, stay fixed.
std::string Chart(const std::string& clips, const std::string& head = R"("bpm": 120, "lanes": 2)") {
    return R"({"fullName": "Song", )" + head + R"(, "audio": {"clip": "testSong", "start": 0.5}, "clips": [)" + clips + "]}";
}

TEST(RhythmChartLoader, ReadsTheSongItsMusicAndItsClipsPerLane) {
    AudioClipLibrary::Add("testSong", 20.0f);
    Kinds kinds;
    // Lane 1 is given its clips out of order, at 2 and then 1, to show the sorting. The hold uses
    // a named length rule in place of a number of seconds.
    auto song = RhythmChartLoader::Parse(
        Chart(R"({"lane": 1, "start": 2, "duration": 0.5, "note": "tap"},
                 {"lane": 0, "start": 3, "duration": "HalfCrochet", "note": "hold", "int": 4, "string": "x"},
                 {"lane": 1, "start": 1, "duration": 0, "note": "tap"})",
              R"("bpm": 90, "lanes": 2, "author": "Me", "overrideNoteSpeed": true, "noteSpeed": 4)"),
        "test", kinds.templates);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->FullName(), "Song");
    EXPECT_EQ(song->m_Authour, "Me");
    EXPECT_EQ(song->Bpm(), 90.0f);
    EXPECT_TRUE(song->OverrideNoteSpeed());
    EXPECT_EQ(song->NoteSpeed(), 4.0f);
    ASSERT_EQ(song->audioTracks.size(), 1u);
    EXPECT_EQ(song->audioTracks[0].clipStart, 0.5);
    // The song lasts until its music ends: a start of 0.5 plus 20 seconds of audio.
    EXPECT_DOUBLE_EQ(song->duration, 20.5);
    ASSERT_EQ(song->RhythmTrackCount(), 2u);
    EXPECT_EQ(song->RhythmClipCount(), 3u);
    EXPECT_EQ(song->RhythmClips()[1][0]->start, 1.0);  // sorted
    // Lane 0 has just the hold, so its first clip is the one with the extra parameters.
    const auto* hold = dynamic_cast<const RhythmClip*>(song->tracks[0]->clips[0].asset.get());
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->m_NoteDefinition->ClipDuration(), ClipDurationType::HalfCrochet);
    // The same address as the template, not a copy of the prefab.
    EXPECT_EQ(hold->m_NoteDefinition->NotePrefab(), &kinds.hold);
    EXPECT_EQ(hold->ClipParameters().IntParameter(), 4);
    EXPECT_EQ(hold->ClipParameters().StringParameter(), "x");
}

TEST(RhythmChartLoader, RefusesABadChartWholeWithALogLine) {
    AudioClipLibrary::Add("testSong", 20.0f);
    const std::string tap = R"({"lane": 0, "start": 1, "duration": 0.5, "note": "tap"})";
    struct Case {
        const char* name;
        std::string text;
        // A piece of text the error must contain, so a chart refused for some other reason fails
        // the test.
        const char* reason;
    };
    // Apart from the malformed and the deeply nested texts, each chart breaks one rule and is
    // otherwise valid. With the default two lanes the valid indexes are 0 and 1, which makes lane
    // 2 the first one out of range.
    const Case cases[] = {
        {"not json", "{", "syntax"},
        {"not an object", "[1]", "not an object"},
        {"tempo zero", Chart(tap, R"("bpm": 0, "lanes": 2)"), "bpm"},
        {"tempo negative", Chart(tap, R"("bpm": -60, "lanes": 2)"), "bpm"},
        {"tempo missing", Chart(tap, R"("lanes": 2)"), "bpm"},
        {"no lanes", Chart(tap, R"("bpm": 120, "lanes": 0)"), "lanes"},
        {"too many lanes", Chart(tap, R"("bpm": 120, "lanes": 9)"), "lanes"},
        {"lane out of range", Chart(R"({"lane": 2, "start": 1, "duration": 0.5, "note": "tap"})"), "lane"},
        {"lane negative", Chart(R"({"lane": -1, "start": 1, "duration": 0.5, "note": "tap"})"), "lane"},
        {"start negative", Chart(R"({"lane": 0, "start": -0.1, "duration": 0.5, "note": "tap"})"), "start"},
        {"start missing", Chart(R"({"lane": 0, "duration": 0.5, "note": "tap"})"), "start"},
        {"duration negative", Chart(R"({"lane": 0, "start": 1, "duration": -1, "note": "tap"})"), "duration"},
        {"duration unknown rule", Chart(R"({"lane": 0, "start": 1, "duration": "Whole", "note": "tap"})"), "duration"},
        {"unknown kind", Chart(R"({"lane": 0, "start": 1, "duration": 0.5, "note": "slide"})"), "note kind"},
        {"count not whole", Chart(R"({"lane": 0, "start": 1, "duration": 0.5, "note": "tap", "int": 1.5})"), "int"},
        {"unknown music", R"({"fullName": "S", "bpm": 120, "lanes": 1, "audio": {"clip": "nope"}, "clips": []})", "clip library"},
        {"no name", R"({"bpm": 120, "lanes": 1, "audio": {"clip": "testSong"}, "clips": []})", "fullName"},
        {"deep", "{\"a\":[[[[[[[[[[1]]]]]]]]]]}", "nest"},
    };
    Kinds kinds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::string error;
        EXPECT_EQ(RhythmChartLoader::Parse(c.text, "bad.json", kinds.templates, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The log names the chart by the second argument to Parse, so a bad file can be found.
        EXPECT_TRUE(log.Contains("rhythm chart bad.json refused"));
    }
}

TEST(RhythmChartLoader, RefusesMoreClipsThanTheCap) {
    AudioClipLibrary::Add("testSong", 20.0f);
    // The count is checked before any entry is read: plain numbers keep the text small.
    std::string clips = "0";
    // One entry is already in the text, so adding MaxClips more makes the list exactly one over
    // the cap.
    for (std::size_t i = 0; i < RhythmChartLoader::MaxClips; ++i) clips += ",0";
    Kinds kinds;
    std::string error;
    EXPECT_EQ(RhythmChartLoader::Parse(Chart(clips), "big", kinds.templates, &error), nullptr);
    EXPECT_NE(error.find("clips"), std::string::npos);
}

TEST(RhythmChartLoader, AFolderKeepsOneChartPerFullName) {
    AudioClipLibrary::Add("testSong", 20.0f);
    TestFolder folder;
    const std::string tap = R"({"lane": 0, "start": 1, "duration": 0.5, "note": "tap"})";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the folder is read.
    std::ofstream(folder.path() / "a.json") << Chart(tap);
    std::ofstream(folder.path() / "b.json") << Chart(tap);
    std::ofstream(folder.path() / "c.json") << R"({"fullName": "Other", "bpm": 100, "lanes": 1, "audio": {"clip": "testSong"}, "clips": []})";
    std::ofstream(folder.path() / "d.json") << "not a chart";
    Kinds kinds;
    LogCapture log;
    auto songs = RhythmChartLoader::LoadFolder(folder.path(), kinds.templates);
    // Four files give two songs: b.json repeats the name from a.json and is left out with a log
    // line, and d.json can't be parsed. The first chart of a name is the one kept.
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0]->FullName(), "Song");
    EXPECT_EQ(songs[1]->FullName(), "Other");
    EXPECT_TRUE(log.Contains("already named 'Song'"));
}

TEST(RhythmChartLoader, TheShippedChartsLoad) {
    // The manifest has to be loaded before the charts, which refer to their music by clip name and
    // are refused if it is unknown.
    ASSERT_TRUE(AudioClipLibrary::LoadManifest((TextResources::DataDirectory() / "audio" / "clips.json").string()));
    Kinds kinds;
    Prefab swipe{"Swipe", [](GameObject&) {}}, counter{"Counter", [](GameObject&) {}};
    // Kinds covers tap and hold alone; a chart that uses a kind with no template would be refused
    // whole.
    kinds.templates.emplace("swipe", &swipe);
    kinds.templates.emplace("counter", &counter);
    auto songs = RhythmChartLoader::LoadFolder(TextResources::DataDirectory() / "rhythm", kinds.templates);
    ASSERT_FALSE(songs.empty());
    for (const auto& song : songs) EXPECT_GT(song->RhythmClipCount(), 0u) << song->FullName();
}
}  // namespace
