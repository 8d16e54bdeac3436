/*
 * Keeps one shared host for the whole program and answers with a do-nothing one while none is
 * installed.
 */
#include "services/ServicesHost.h"

#include "engine/TestResets.h"

namespace {
ServicesHost doNothing;
std::shared_ptr<ServicesHost> installed;
}  // namespace

ServicesHost& ServicesHost::Current() { return installed ? *installed : doNothing; }
void ServicesHost::Install(std::shared_ptr<ServicesHost> host) { installed = std::move(host); }

HOPLARK_TEST_RESET(Services, ServicesHost, [] { ServicesHost::Install(nullptr); });
