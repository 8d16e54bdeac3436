/*
 * Carries out the state's requests by passing them to the game's screens, loaders, store, consent,
 * advert and sign-in services. Targets that live in a scene are looked up on each call and skipped
 * when absent, while the others are reached through static calls. Start-up work is split into
 * separate steps, and the outcome of several is read later through a query, such as
 * LevelTablesFailure after LoadLevelTables or RemoteConfigFetched after StartRemoteConfig. The
 * order of those steps is left to the caller.
 */
#include "screens/GameStateHost.h"

#include <utility>

#include "core/TempData.h"
#include "events/ChallengeManager.h"
#include "events/EventData.h"
#include "events/Mission.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinataMinigame.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/stCell.h"
#include "screens/GiftBoxDraw.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuPlay.h"
#include "services/AdsUtility.h"
#include "services/FirebaseManager.h"
#include "services/KVBillingManager.h"
#include "services/KVConsentManagement.h"
#include "services/KVGameServicesManager.h"
#include "services/KVMsgBox.h"
#include "services/KVNativeManager.h"
#include "services/ProductData.h"

void GameStateHost::RunCountersReset() {
    // Both updates depend on the play screen: without it the multiplier display is left alone too.
    if (NMenuManager* manager = NMenuManager::Manager.Get(); manager && manager->menuPlay) {
        manager->UpdateMultiplyerDisplay();
        manager->menuPlay->ResetScore();
    }
}

int GameStateHost::CoinSprintMeterStep() {
    // Tutorial cells fill the meter only on the free-move tiles, and then fast.
    const stCell* cell = TempData::playerCurrentCell.get();
    // With no current cell the run counts as outside the tutorial, so the meter still moves by the
    // normal step of 1.
    const bool tutorial = cell && cell->cellSubTheme == enCellSubTheme::Tutorial;
    if (!tutorial) return 1;
    // The tile's name decides the step: one containing "FreeMove" gives 9, and another name or a
    // cell with no tile definition gives 0, which leaves the meter still.
    return cell->TileDefinition && cell->TileDefinition->name.find("FreeMove") != std::string::npos ? 9 : 0;
}

void GameStateHost::CoinsCollected(int coins) { ChallengeManager::UpdateChallenge(ChallengeType::CollectCoins, coins); }

void GameStateHost::DistanceRun(int distance) {
    Mission::AddProgressToMissions(MissionType::RunDistance, static_cast<float>(distance));
}

// The first term is widened before the addition, so the sum is not formed in int. With 2 current
// missions complete and a rank of 5 the factor is 7.
long long GameStateHost::MissionScoreFactor() {
    return static_cast<long long>(Mission::CurrentMissionsComplete()) + Mission::currentRank;
}

void GameStateHost::InstallRewardTables(RemoteConfigParser::RewardConfigTables tables) {
    MenuPinataMinigame::allPinataData = std::move(tables.allPinataData);
    MenuGiftBox::giftBoxaData = std::move(tables.giftBoxaData);
    // The check reads the installed table, so it has to follow the move above; the parameter's own
    // copy has been moved from by then.
    GiftBoxDraw::WarnIfNotWhole(MenuGiftBox::giftBoxaData);
}

void GameStateHost::ClearRewardTables() {
    MenuPinataMinigame::allPinataData.clear();
    MenuGiftBox::giftBoxaData = {};
}

void GameStateHost::PrepareEnvironments() { VornEnvironmentManager::Instance().Initialise(); }

void GameStateHost::LoadLevelTables() {
    KVSegmentLoader::PreLoad();
    KVTileLoader::Load(KVTileLoader::TilesFileName);
}

// An empty result says only that the tile loader is not in its failed state, not that loading has
// finished. A failure always yields some text, even when the loader recorded no error.
std::optional<std::string> GameStateHost::LevelTablesFailure() {
    if (KVTileLoader::State() != KVTileLoader::LoadState::Failed) return std::nullopt;
    const auto& error = KVTileLoader::LoadError();
    return error ? error->ToString() : std::string("the level data could not be read");
}

void GameStateHost::StartLiveEvents() {
    if (EventData* events = EventData::Instance.Get()) events->OnStart();
}

void GameStateHost::SetBackKeyBlocked(bool blocked) {
    // The flag has the opposite sense to the parameter: blocked true stores canUseBackButton
    // false.
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = !blocked;
}

void GameStateHost::HideTopBar() {
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->SetShouldShow(MenuTopBarNew::ShouldHide);
}

void GameStateHost::ClearPools() { PoolingManager::Nuke(); }

void GameStateHost::StartNativeServices() {
    KVNativeManager::Create();
    KVConsentManagement::LoadConsentForm();
    KVConsentManagement::AddListenerOnConsentLoaded([](KVConsentStatus status) {
        // The advert object is looked up when the consent status arrives, not when the listener is
        // added, so one created or replaced in between is the one that gets the status.
        if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->UpdateConsent(status);
    });
}

void GameStateHost::CreateGamesService() { KVGameServicesManager::Create(); }

void GameStateHost::StartStore(std::function<void()> onInitialised) {
    // The billing manager is created with the product list before the callback is handed to it.
    KVBillingManager::Create(ProductData::products());
    KVBillingManager::OnBillingInitialised(std::move(onInitialised));
}

void GameStateHost::ListenForPendingPurchases(std::function<void(bool)> onPending) {
    KVBillingManager::AddListenerIAPBlocker(std::move(onPending));
}

std::optional<Clock::Instant> GameStateHost::StoreSubscriptionExpiry() {
    const auto& products = KVBillingManager::Products;
    const auto subscription = static_cast<std::size_t>(IAPButtonType::Subscription);
    // The subscription's enum value is used as an index into the product list, so the list must
    // keep the enum's order. The size check covers a list that is empty or too short to reach it.
    if (products.size() <= subscription) return std::nullopt;
    return products[subscription].subscriptionExpiryDate;
}

void GameStateHost::CheckPlayPass() {
    if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->CheckPlayPass();
}

std::optional<std::string> GameStateHost::StorePrice(std::size_t index) {
    // Being initialised is not enough by itself: with 3 products, index 3 is already past the end
    // and gives no price.
    if (!KVBillingManager::IsInitialized() || index >= KVBillingManager::Products.size()) return std::nullopt;
    return KVBillingManager::Products[index].price;
}

void GameStateHost::StartRemoteConfig() {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->Create();
}

bool GameStateHost::RemoteConfigFetched() {
    FirebaseManager* firebase = FirebaseManager::FirebaseInstance();
    return firebase && firebase->RemoteConfig.fetchComplete();
}

std::optional<RemoteConfigDataFile> GameStateHost::RemoteConfigValue(RemoteConfigType type) {
    return FirebaseManager::GetConfigValue(type);
}

void GameStateHost::SignInGamesService(std::function<void(GameServicesSignedIn)> onFinished) {
    KVGameServicesManager::SignIn(false, std::move(onFinished));
}

void GameStateHost::AbandonSignIns(const std::string& reason) { KVGameServicesManager::Instance().AbandonSignIns(reason); }

GameServicesSignedIn GameStateHost::GamesServiceSignedIn() { return KVGameServicesManager::IsSignedIn(); }

void GameStateHost::ShowMessage(const std::string& title, const std::string& message) { KVMsgBox::Show(title, message); }

// True tells the caller that a form was asked for by this call; ConsentFormShowing can then be
// read to learn when it has gone.
bool GameStateHost::ShowConsentFormIfDue() {
    if (!KVConsentManagement::ShouldShowConsentForm()) return false;
    KVConsentManagement::ShowConsentForm();
    return true;
}

bool GameStateHost::ConsentFormShowing() { return KVConsentManagement::ConsentFormShowing; }

void GameStateHost::SetUpAdverts() {
    if (AdsUtility* ads = AdsUtility::Instance.Get()) {
        // The store has not answered: the saved subscription holds until its saved expiry.
        if (!ads->checkedPlayPass) ads->CheckSavedSubscription();
        // Comes after the saved-subscription check, so whatever that check restores is in place
        // before the adverts are set up.
        ads->SetUpAds();
    }
}
