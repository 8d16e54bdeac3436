#pragma once

// The window the shared pop-up menu shows.
enum class PopupType { None = 0, Pet = 1, PetPack = 2, Giftbox = 3, NotEnough = 4, PetClaim = 5, Upgrade = 6, CleanPet = 7 };
