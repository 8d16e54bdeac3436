#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"

// This frame's coloured world-space line segments (grids, guides, bounds boxes). Game code adds
// them during the frame; the desktop draws them through the main camera; headless they are only
// recorded. Engine::Step clears the list at the start of each step. Main thread.
class WorldLines {
public:
    struct Segment {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    static void Add(Vector3 from, Vector3 to, Color color) { segments.push_back({from, to, color}); }
    static const std::vector<Segment>& Segments() { return segments; }
    // Keeps the storage, so a steady frame allocates nothing.
    static void Clear() { segments.clear(); }
    static void ResetForTests() { segments = {}; }

private:
    static inline std::vector<Segment> segments;
};
HOPLARK_TEST_RESET(Engine, WorldLines, &WorldLines::ResetForTests);
