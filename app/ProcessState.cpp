#include "app/ProcessState.h"

#include "engine/TestResets.h"

void ProcessState::ResetForTests() { TestResets::RunAll(); }
