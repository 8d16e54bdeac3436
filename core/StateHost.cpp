/*
 * Keeps the one installed host and lets Current fall back on a static do-nothing one while none is
 * installed.
 */
#include "core/StateHost.h"

#include "engine/TestResets.h"

namespace {
StateHost doNothingState;
std::shared_ptr<StateHost> installedState;
}  // namespace

StateHost& StateHost::Current() { return installedState ? *installedState : doNothingState; }
void StateHost::Install(std::shared_ptr<StateHost> host) { installedState = std::move(host); }

HOPLARK_TEST_RESET(Game, StateHost, [] { StateHost::Install(nullptr); });
