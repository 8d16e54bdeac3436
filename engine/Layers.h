#pragma once
#include <string>
#include <string_view>

// The table of object layers by name (0 .. 31). A new layer is one line in Layers.cpp.
class Layers {
public:
    // -1 when no layer has the name (exact, case-sensitive).
    static int NameToLayer(std::string_view name);
    // Empty when the index has no name.
    static std::string LayerToName(int layer);
    // The bit of one layer, for layer masks.
    static constexpr unsigned Mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};
