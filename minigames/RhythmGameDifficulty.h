#pragma once

// Indexes every per-difficulty table of the rhythm screen.
enum class RhythmGameDifficulty { Easy = 0, Medium = 1, Hard = 2 };
