#pragma once
#include <cstdint>
#include <string>

// The course as a run streams it: a pet cursor runs through the given number of cells of the
// built-in course at the starting speed, with the theme clock running as in a run (playing,
// tutorial completed, in-run display showing), and the report lists each cell the cursor enters
// (index, position, direction, type, sub-theme, tile, the tile's segment, model address), then
// the asset pool's instance counts as the run went on and per path. Builds its own engine and
// scene; the same seed prints the same text. A tool and CI report, not for the running game.
class KVStreamReport {
public:
    // `ok`, when given, is set false when the stream could not start (the text says why).
    static std::string PrintStream(int cellCount, std::uint64_t seed, bool* ok = nullptr);
};
