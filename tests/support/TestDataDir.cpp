#include "tests/support/TestDataDir.h"

// HOPLARK_TEST_DATA_DIR_PATH is set for this file alone by the build.
const char* TestDataDir() { return HOPLARK_TEST_DATA_DIR_PATH; }
