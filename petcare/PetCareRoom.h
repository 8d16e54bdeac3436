#pragma once

// The house's rooms; the index of every per-room array of MenuPetCare.
enum class PetCareRoom {
    PetSelect = 0,
    LivingRoom = 1,
    Bathroom = 2,
    RecRoom = 3,
    ComingSoon = 4,
};

inline constexpr int PetCareRoomCount = 5;
