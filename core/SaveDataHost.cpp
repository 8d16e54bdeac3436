/*
 * Holds one shared host and hands out a reference to it or to a static fallback, so callers need
 * no null check.
 */
#include "core/SaveDataHost.h"

#include "engine/TestResets.h"

namespace {
SaveDataHost doNothing;
std::shared_ptr<SaveDataHost> installed;
}  // namespace

SaveDataHost& SaveDataHost::Current() { return installed ? *installed : doNothing; }
void SaveDataHost::Install(std::shared_ptr<SaveDataHost> host) { installed = std::move(host); }

HOPLARK_TEST_RESET(Game, SaveDataHost, [] { SaveDataHost::Install(nullptr); });
