#pragma once

// The segment chooser. Only the part the level loaders need is here so far: the flag that says
// the speed-band tables were built from the current segment table, and the reset that forgets
// the loaded level data.
class HXSegmentManager {
public:
    // Cleared by the segment loader before it publishes a new table; the chooser sorts again.
    static inline bool hasSortedLists = false;

    // Forgets all loaded level data (test play reloads it): drops the tables, lowers
    // tilesLoaded, clears hasSortedLists and forgets both loader instances. Main thread.
    static void EditorReset();
};
