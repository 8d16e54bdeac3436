#pragma once

// The data folder of the source tree this program was built from: the default when neither --data
// nor HOPLARK_DATA names one. Only its source is compiled with the path (HOPLARK_DATA_DIR), so every
// other source compiles the same in any checkout and the compiler cache serves them all.
const char* BuiltInDataDirectory();
