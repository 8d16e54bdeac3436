#pragma once

// The source tree's data folder, where the tests read the shipped data from whatever folder they run
// in. Only TestDataDir.cpp is compiled with the path, so every other test source compiles the same in
// any checkout and the compiler cache serves them all.
const char* TestDataDir();
#define HOPLARK_TEST_DATA_DIR (TestDataDir())
