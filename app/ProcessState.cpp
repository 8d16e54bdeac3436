#include "app/ProcessState.h"

#include <memory>

#include "core/SaveDataHost.h"
#include "core/StateHost.h"
#include "engine/TestResets.h"
#include "screens/GameSaveDataHost.h"
#include "screens/GameServicesHost.h"
#include "screens/GameStateHost.h"
#include "services/ServicesHost.h"

void ProcessState::ResetForTests() {
    TestResets::RunAll();
    // A fresh process of the game has the game's doors installed; a test may install its own after.
    SaveDataHost::Install(std::make_shared<GameSaveDataHost>());
    ServicesHost::Install(std::make_shared<GameServicesHost>());
    StateHost::Install(std::make_shared<GameStateHost>());
}
