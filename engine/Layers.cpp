#include "engine/Layers.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<std::string_view, int>, 6> kLayers{{
    {"Default", 0},
    {"Walkable", 1},
    {"Obstacle", 2},
    {"Pickup", 3},
    {"UI", 5},
    {"RenderTexture", 24},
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
