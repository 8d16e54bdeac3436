#pragma once
#include <string>

#include "engine/Signal.h"
#include "engine/TestResets.h"

// The editor's data-store notices. The editor controller listens to all four while it lives, and
// handing over to test play clears them; nothing in the game raises them yet. Main thread.
class REDataStore {
public:
    static REDataStore& Instance();

    // (tile name, tile record text)
    Signal<const std::string&, const std::string&> OnTileLoad;
    // (segment name, segment record text)
    Signal<const std::string&, const std::string&> OnSegmentLoad;
    // (name, is a tile)
    Signal<const std::string&, bool> OnDeleteResponse;
    // (old name, new name, is a tile)
    Signal<const std::string&, const std::string&, bool> OnRenameSuccess;

    // Every listener of the four notices leaves.
    void ClearAll();
    static void ResetForTests() { Instance().ClearAll(); }
};
HOPLARK_TEST_RESET(Game, REDataStore, &REDataStore::ResetForTests);
