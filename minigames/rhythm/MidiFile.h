#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A Standard MIDI file read for its notes: formats 0 and 1, ticks per quarter note, tempo changes on
// any track. Strict and bounded: a file that breaks the format is refused whole with the reason.
// Times are seconds from the file's start.
class MidiFile {
public:
    static constexpr std::size_t MaxBytes = 4u << 20;
    static constexpr std::size_t MaxTracks = 64;
    static constexpr std::size_t MaxNotes = 200000;

    struct Note {
        int channel = 0;  // 0-15 (the drum kit is 9)
        int key = 0;      // 0-127
        int velocity = 0;  // 1-127
        double start = 0.0, end = 0.0;  // seconds
    };

    std::vector<Note> notes;  // by start, then channel and key
    double length = 0.0;      // seconds to the last event of any track
    double firstTempoBpm = 120.0;

    static std::optional<MidiFile> Parse(std::string_view bytes, std::string* error = nullptr);
};
