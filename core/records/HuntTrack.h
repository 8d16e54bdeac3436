#pragma once
#include <algorithm>
#include <cstdint>

// The weekly hunt's track as the save store keeps it: every TokensPerNode tokens of the week reach the
// next node, and the masks hold bit k for node k; nodes past LastBit share its bit.
struct HuntTrack {
    static constexpr int TokensPerNode = 5;
    static constexpr int LastBit = 31;

    static constexpr std::uint32_t Bit(int node) { return std::uint32_t{1} << std::clamp(node, 0, LastBit); }
    // The bits of the nodes that many tokens reach (node 0 always; from node 31 on, the full mask).
    static constexpr int ReachedMask(int tokens) {
        const int reached = std::clamp(tokens / TokensPerNode, 0, LastBit);
        std::uint32_t mask = 0;
        for (int k = 0; k <= reached; ++k) mask |= Bit(k);
        return static_cast<int>(mask);
    }
};
