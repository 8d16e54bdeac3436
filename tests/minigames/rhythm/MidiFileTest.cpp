/*
 * Checks the MIDI reader with files put together byte by byte, and the shipped charts against
 * their songs. Header and Track wrap event bytes into chunks with matching lengths, so a test
 * spells out only the events it is about. Parse returns no file for broken input and then fills in
 * an error text. The last test reads each chart with its MIDI file and looks for drum strokes
 * under every clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/TextResources.h"
#include "minigames/rhythm/MidiFile.h"

namespace {
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Format 1 with the track count in a single byte, so at most 255 tracks. The division is written
// high byte first: 480 becomes 01 E0.
std::string Header(int tracks, int division = 480) {
    return "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, tracks, division >> 8, division & 0xFF});
}

// The length is taken from the body, high byte first, so events can be changed without counting
// bytes again.
std::string Track(const std::string& body) {
    const auto n = body.size();
    return "MTrk" + Bytes({static_cast<int>(n >> 24), static_cast<int>((n >> 16) & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                           static_cast<int>(n & 0xFF)}) +
           body;
}

const std::string End = Bytes({0, 0xFF, 0x2F, 0});

// A tempo of 100 bpm from the start, then 60 bpm from beat 2, on its own track; the drums strike
// with running status and a note-on of velocity 0 as the release.
std::string TwoTempoFile() {
    // Delta times carry seven bits a byte, highest first: 87 40 is 7 * 128 + 64 = 960 ticks, two
    // beats at 480 ticks each.
    const std::string tempo = Track(Bytes({0, 0xFF, 0x51, 3, 0x09, 0x27, 0xC0,          // 600000 us: 100 bpm
                                           0x87, 0x40, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40}) +  // at 960: 1 s a beat
                                    End);
    // 83 60 is 3 * 128 + 96 = 480 ticks. The status 0x99 stays in force for the next two events,
    // which give only key and velocity; 0x89 then replaces it.
    const std::string drums = Track(Bytes({0, 0x99, 36, 100,        // kick at 0
                                           0x83, 0x60, 36, 0,       // released at 480 (running status)
                                           0x83, 0x60, 38, 90,      // snare at 960
                                           0x83, 0x60, 0x89, 38, 0,  // off at 1440
                                           0, 0xC0, 5}) +            // a program change on channel 1
                                    End);
    return Header(2) + tempo + drums;
}

TEST(MidiFile, NotesTakeTheirTimesFromEveryTempoChange) {
    std::string error;
    const std::optional<MidiFile> file = MidiFile::Parse(TwoTempoFile(), &error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->notes.size(), 2u);
    // Channels count from 0, so the low half of 0x99 gives 9.
    EXPECT_EQ(file->notes[0].channel, 9);
    EXPECT_EQ(file->notes[0].key, 36);
    EXPECT_NEAR(file->notes[0].start, 0.0, 1e-9);
    EXPECT_NEAR(file->notes[0].end, 0.6, 1e-9);
    EXPECT_EQ(file->notes[1].key, 38);
    EXPECT_EQ(file->notes[1].velocity, 90);
    // Tick 960 is two beats of 0.6 s, so 1.2 s. The release at tick 1440 comes one beat of 1 s
    // later, at 2.2 s. The tempo track must apply to the drums although they are on another track.
    EXPECT_NEAR(file->notes[1].start, 1.2, 1e-9);
    EXPECT_NEAR(file->notes[1].end, 2.2, 1e-9);  // half a beat at 60 bpm
    EXPECT_NEAR(file->length, 2.2, 1e-9);
    EXPECT_NEAR(file->firstTempoBpm, 100.0, 1e-9);
}

TEST(MidiFile, BrokenFilesAreRefusedWithTheirReason) {
    const std::string good = TwoTempoFile();
    struct Case {
        const char* what;
        std::string bytes;
        // A part of the expected error text. It is searched for in the message, so each file must
        // fail for its own reason and not merely fail.
        const char* reason;
    };
    // The missing-track case swaps the 14-byte header for one that announces three tracks; the
    // message counts from 0, so the third is track 2. The meta case claims 0x40 bytes where one is
    // left, and the division 0xE728 has its top bit set, which marks frames per second.
    const Case cases[] = {
        {"empty", "", "no MIDI header"},
        {"not a MIDI file", "RIFF" + good.substr(4), "no MIDI header"},
        {"cut in a track", good.substr(0, good.size() - 6), "runs past the file"},
        {"a missing track", Header(3) + good.substr(14), "track 2 is missing"},
        {"frames per second", Header(1, 0xE728) + Track(End), "ticks per quarter"},
        {"format 2", "MThd" + Bytes({0, 0, 0, 6, 0, 2, 0, 1, 1, 0xE0}) + Track(End), "formats 0 and 1"},
        {"a five-byte delta", Header(1) + Track(Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x99, 36, 100}) + End), "longer than 4 bytes"},
        {"running status first", Header(1) + Track(Bytes({0, 36, 100}) + End), "running status"},
        {"a data byte above 127", Header(1) + Track(Bytes({0, 0x99, 0xA4, 100}) + End), "above 127"},
        {"a meta past its track", Header(1) + Track(Bytes({0, 0xFF, 0x01, 0x40, 'a'})), "meta event runs past"},
        {"a tempo of 0", Header(1) + Track(Bytes({0, 0xFF, 0x51, 3, 0, 0, 0}) + End), "tempo of 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(MidiFile::Parse(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MidiFile, ANoteStillSoundingAtTheEndLastsToTheEnd) {
    // The end event carries a delta of 480 ticks and so falls on tick 960; End is not used here
    // because its delta is 0. Neither note is ever released.
    const std::string bytes = Header(1) + Track(Bytes({0, 0x90, 60, 80, 0x83, 0x60, 0x90, 62, 80, 0x83, 0x60, 0xFF, 0x2F, 0}));
    const std::optional<MidiFile> file = MidiFile::Parse(bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->notes.size(), 2u);
    EXPECT_NEAR(file->notes[0].end, 1.0, 1e-9);  // 120 bpm without a tempo: two beats
    EXPECT_NEAR(file->notes[1].end, 1.0, 1e-9);
}
}  // namespace

namespace {
// The shipped charts' hand-placed notes (swipes, holds, counters) sit on strokes their song's drum
// kit plays, so every note is heard; a counter has a stroke for each of its taps.
TEST(MidiFile, TheShippedChartsHandPlacedNotesFallOnStrokesTheSongPlays) {
    for (const char* name : {"easy", "medium", "hard"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = TextResources::DataDirectory() / "rhythm";
        std::ifstream chartFile(folder / (std::string(name) + ".json"));
        ASSERT_TRUE(chartFile);
        const nlohmann::json chart = nlohmann::json::parse(chartFile);
        // Opened as binary, since newline translation would alter the bytes on some platforms.
        std::ifstream midiFile(folder / (std::string(name) + ".mid"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(midiFile)), std::istreambuf_iterator<char>());
        std::string error;
        const std::optional<MidiFile> midi = MidiFile::Parse(bytes, &error);
        ASSERT_TRUE(midi) << error;
        for (const nlohmann::json& clip : chart.value("clips", nlohmann::json::array())) {
            const double start = clip.at("start").get<double>();
            const double end = start + clip.at("duration").get<double>();
            // A counter needs as many strokes as its int says, or 1 if it has none; the other
            // kinds of clip need a single stroke.
            const int taps = clip.value("note", "") == "counter" ? clip.value("int", 1) : 1;
            int strokes = 0, onStart = 0;
            for (const MidiFile::Note& note : midi->notes) {
                if (note.channel != 9) continue;
                if (std::abs(note.start - start) < 0.005) ++onStart;
                // The window opens 5 ms early to absorb rounding but closes before the end: for a
                // clip from 2.0 to 3.0 s, a stroke at 1.996 counts and one at 3.0 does not.
                if (note.start > start - 0.005 && note.start < end) ++strokes;
            }
            EXPECT_GE(onStart, 1) << clip.dump();
            EXPECT_GE(strokes, taps) << clip.dump();
        }
    }
}
}  // namespace
