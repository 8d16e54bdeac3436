#include "editor/REMain.h"

// The segment manager's editor reset is called here once the segment manager exists.
void REMain::StartTest() {}
