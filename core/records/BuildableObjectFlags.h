#pragma once

// The buildable room objects as bits; a flag's bit number indexes the per-object arrays.
enum class BuildableObjectFlags : int {
    HairBrushUnlocked = 1,
};

inline constexpr BuildableObjectFlags AllBuildableObjectFlags[] = {BuildableObjectFlags::HairBrushUnlocked};
