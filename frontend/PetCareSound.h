/*
 * Numbers the sounds with fixed values and gives their count as a compile-time constant.
 */
#pragma once

// Sounds of the house, its activities, the treatment minigames, the photo booth and the rhythm game.
enum class PetCareSound {
    // The values run from 0 to 53 without a gap, so each can serve directly as an index into a
    // table of PetCareSoundCount entries.
    BallThrow = 0, BallBounce1 = 1, BallBounce2 = 2, BallBounce3 = 3, Bark = 4, Meow = 5, Win = 6,
    CerealPour = 7, Eating = 8, Ding1 = 9, Ding2 = 10, Ding3 = 11, DogPanting = 12, CatPurring = 13,
    HandPetting = 14, Pooping = 15, SqueakyClean = 16, SprayBottle = 17, BallFlick = 18, Soap = 19,
    Bubbles = 20, Shower = 21, WaterSplash = 22, Brush = 23, DuckQuacking = 24, DuckMultiQuack = 25,
    Rabbit = 26, EnterRecRoom = 27, GamesConsole = 28, PhotoboothEnter = 29, PhotoBoothSnap = 30,
    Drum = 31, NoStarCheer = 32, OneStarCheer = 33, ThreeStarCheer = 34, RhythmMenu = 35, MusicMenu = 36,
    GermSplat = 37, GermBrush = 38, Sizzle = 39, Thermometer = 40, MedicineWin = 41, MedicineLose = 42,
    Pouring = 43, TeethBrushing = 44, FlashLight = 45, PipetteMove = 46, PaintSound = 47,
    StomachGrowl = 48, RunningSound = 49, RollingSound = 50, SnoringSound = 51, SadSound = 52,
    GallowinToken = 53,
};

// One more than the highest value, 53; it is written by hand, so it must grow with the list.
inline constexpr int PetCareSoundCount = 54;
