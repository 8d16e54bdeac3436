/*
 * Translates between layer names and indices by scanning one constant table in either direction,
 * so a row added there is found by name and by index alike.
 */
#include "engine/Layers.h"

#include <array>
#include <utility>

namespace {
// Indices may have gaps: no row holds 4, so LayerToName(4) gives an empty string. The declared
// size must equal the number of rows, since a larger one would add rows with an empty name and
// index 0.
constexpr std::array<std::pair<std::string_view, int>, 16> kLayers{{
    {"Default", 0},
    {"Obstacle", 2},
    {"Pickup", 3},
    {"UI", 5},
    {"WorldUI", 9},
    {"SlideStart", 11},
    {"Breakable", 13},
    {"Walkable", 14},
    {"Slidable", 15},
    {"Spring", 16},
    {"Ramp", 17},
    {"GrindSlide", 18},
    {"Grind", 19},
    {"HouseFloor", 20},
    {"RenderTexture", 24},
    {"Challenge", 26},
}};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const auto& [layerName, index] : kLayers) {
        if (layerName == name) return index;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    for (const auto& [layerName, index] : kLayers) {
        if (index == layer) return std::string(layerName);
    }
    return {};
}
