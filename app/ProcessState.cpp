#include "app/ProcessState.h"

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/KVDebug.h"
#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/Assets.h"
#include "engine/AudioClipLibrary.h"
#include "engine/Clock.h"
#include "engine/ComponentRegistry.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/LocalTimeZone.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ScreenCapture.h"
#include "engine/ScriptHooks.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "events/EventData.h"
#include "events/ChallengeManager.h"
#include "events/Mission.h"
#include "frontend/BillboardPlane.h"
#include "frontend/GameAudioController.h"
#include "frontend/NavigationDots.h"
#include "frontend/RewardBurst.h"
#include "petcare/MenuPetCare.h"
#include "petcare/BuildableObjects.h"
#include "petcare/NewAnimationStatePicker.h"
#include "runner/CsDashmere.h"
#include "runner/KVTileLoader.h"
#include "screens/GiftBoxDraw.h"
#include "services/FirebaseManager.h"
#include "services/GamesService.h"
#include "services/AdAdjuster.h"
#include "services/KVAdMobManager.h"
#include "services/KVBillingManager.h"
#include "services/PlayPassSetup.h"
#include "services/KVConsentManagement.h"
#include "services/KVGameServicesManager.h"
#include "services/KVNativeManager.h"
#include "services/LocalNotifications.h"
#include "services/LocalShareSheet.h"
#include "services/Rate1.h"
#include "services/RewardedAdsBuy.h"
#include "services/ServicesProfile.h"
#include "minigames/rhythm/Toolbox.h"

void ProcessState::ResetForTests() {
    // Engine-wide stores.
    Log::SetSink(nullptr);
    Log::SetMinimumLevel(LogLevel::Info);
    SceneManager::ClearRegistry();
    ScriptHooks::ResetForTests();
    Toolbox::ResetForTests();
    Time::ResetForTests();
    Clock::ResetForTests();
    LocalTimeZone::ResetForTests();
    Random::ResetForTests();
    Input::ResetForTests();
    Device::ResetForTests();
    PlayerPrefs::ResetForTests();
    Localization::ResetForTests();
    TextResources::ResetForTests();
    Assets::ResetForTests();
    ComponentRegistry::ResetForTests();
    AudioClipLibrary::ResetForTests();
    ScreenCapture::ResetForTests();
    // The game's stores and singletons.
    SaveData::ResetForTests();
    TempData::ResetForTests();
    RemoteConfigData::ResetForTests();
    GameConstants::ResetForTests();
    KVDebug::ResetForTests();
    PersistentManagerLoader::ResetForTests();
    GameLoadingScreen::ResetForTests();
    GameAudioController::ResetForTests();
    NavigationDots::ResetForTests();
    RewardBurst::ResetForTests();
    GiftBoxDraw::ResetForTests();
    BillboardPlane::ResetForTests();
    KVTileLoader::ResetForTests();
    NewAnimationStatePicker::ResetForTests();
    BuildableObjects::objectsBuilt = 0;
    CsDashmere::waitingToReachPinata = false;
    CsDashmere::tokensSpawned = false;
    EventData::ResetForTests();
    Mission::ResetForTests();
    ChallengeManager::nextDraw.reset();
    REMain::ResetForTests();
    MenuPetCare::petdirtyCheckTimer = 0;
    MenuPetCare::minigamePopupTimer = 0;
    RewardedAdsBuy::isPetsSetUp = false;
    RewardedAdsBuy::action = nullptr;
    BuildableObjects::objectsBuilt = 0;
    // The phone's services.
    ServicesProfile::ResetForTests();
    FirebaseManager::ResetForTests();
    GamesService::SetCurrent(nullptr);
    KVBillingManager::ResetForTests();
    PlayPassSetup::hasChecked = false;
    KVGameServicesManager::ResetForTests();
    KVAdMobManager::ResetForTests();
    AdAdjuster::ResetForTests();
    KVConsentManagement::ResetForTests();
    KVNativeManager::ResetForTests();
    LocalNotifications::ResetForTests();
    LocalShareSheet::ResetForTests();
    Rate1::active = false;
}
