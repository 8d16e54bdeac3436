#include "editor/REMain.h"

#include "runner/HXSegmentManager.h"

// Before the test scene loads, so that the level data is read again.
void REMain::StartTest() { HXSegmentManager::EditorReset(); }
