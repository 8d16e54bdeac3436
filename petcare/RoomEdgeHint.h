#pragma once

// The hints at the left and right edges of a room, shown when the player has been idle; the values
// index MenuPetCare's hint arrays, the last of each is "none shown".
enum class LeftTransitions { BlackCat = 0, Labrador = 1, Food = 2, Poop = 3, LeftBubbles = 4, None = 5 };
enum class RightTransitions { Ball = 0, RightBubbles = 1, Camera = 2, Music = 3, None = 4 };

inline constexpr int LeftTransitionCount = 5;
inline constexpr int RightTransitionCount = 4;
