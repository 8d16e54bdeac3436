#pragma once

// The kind of a care action and, with the same values, of a pet need.
enum class PetCareActionType {
    None = 0,
    Feed = 1,
    Poop = 2,
    Bath = 3,
    Stroke = 4,
    Ball = 5,
    Brush = 6,
    Game = 7,
    Photobooth = 8,
    Rhythm = 9,
    Gallowin = 10,
    Health = 11,
};
