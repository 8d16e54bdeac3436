/*
 * Hands out the folder path fixed at compile time, or the relative "data" when the build defines
 * none.
 */
#include "app/BuiltInDataDirectory.h"

#ifndef HOPLARK_DATA_DIR
#define HOPLARK_DATA_DIR "data"
#endif

const char* BuiltInDataDirectory() { return HOPLARK_DATA_DIR; }
