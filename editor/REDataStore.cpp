/*
 * Creates the one shared store on first use and disconnects its four notices together.
 */
#include "editor/REDataStore.h"

REDataStore& REDataStore::Instance() {
    static REDataStore store;
    return store;
}

void REDataStore::ClearAll() {
    OnTileLoad.DisconnectAll();
    OnSegmentLoad.DisconnectAll();
    OnDeleteResponse.DisconnectAll();
    OnRenameSuccess.DisconnectAll();
}
