/*
 * Runs the end of a dog-show run as a small sequence of pages and pays its coins once.
 * CreateTrophy must come first: it takes the rank, works out the reward and clears the flags of
 * the previous run. Show then starts the first page and loads the pet, and the page waits on
 * canSetAnim until a model is ready or none will come. ContinueMenu moves from the cup or no-cup
 * page to the money bag, then pays and leaves; PlayAgain pays and starts the level again. While
 * animating is set Continue does nothing, and paid bars a second payment.
 */
#include "events/MenuGallowinEOL.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "events/GallowinLevelRanks.h"
#include "events/GallowinMenuParts.h"
#include "events/MenuGallowinTrophy.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetCareAnimationState.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/CsDashmere.h"
#include "services/LoadingIndicator.h"

namespace {

using GallowinMenuParts::OnClick;
using GallowinMenuParts::SetActive;

// Where the money bag starts and lands, in the screen's local units.
constexpr Vector3 BagStart{0.0f, 0.0f, -800.0f};

}  // namespace

// None, and a value outside the enum, both print as "none".
const char* GallowinPageName(MenuGallowinEOL::Page page) {
    switch (page) {
        case MenuGallowinEOL::Page::Cup: return "cup";
        case MenuGallowinEOL::Page::NoCup: return "no-cup";
        case MenuGallowinEOL::Page::MoneyBag: return "money-bag";
        case MenuGallowinEOL::Page::Closed: return "closed";
        default: return "none";
    }
}

// A screen that was never set up has no connection to drop, and the advert service may already be
// gone when this runs.
MenuGallowinEOL::~MenuGallowinEOL() {
    if (connected)
        if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) ads->RewardedAdComplete.Disconnect(adConnection);
}

// A second call returns at once; otherwise a press would run two handlers and a finished advert
// would be handled twice. The handlers hold a Ref and test it, so one that fires after the screen
// is gone does nothing.
void MenuGallowinEOL::SetUp() {
    if (connected) return;
    connected = true;
    Ref<MenuGallowinEOL> self(this);
    auto next = [self] {
        if (self) self->ContinueMenu();
    };
    OnClick(continueButton, next);
    OnClick(closeButton, next);
    OnClick(playAgainButton, [self] {
        if (self) self->PlayAgain();
    });
    OnClick(watchAdToPlayAgainButton, [self] {
        // After payment PlayAgain refuses to start, so the advert for it is not offered either.
        if (self && !self->paid) LoadingIndicator::Show(RewardedVideoType::GallowinRevive);
    });
    OnClick(doubleUpAdButton, [self] {
        if (self && !self->doubled) LoadingIndicator::Show(RewardedVideoType::GallowinDoubleUpRewarded);
    });
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get())
        adConnection = ads->RewardedAdComplete.Connect([self](RewardedVideoType type) {
            if (self) self->OnAdComplete(type);
        });
}

// A rank of 0 or below counts as no cup. Rank 3 gives 750, or 1500 with the pass; no cup gives 100
// or 200.
int MenuGallowinEOL::RewardFor(int rank, bool pass) {
    const int base = rank <= 0 ? 100 : 250 * rank;
    return pass ? base * 2 : base;
}

void MenuGallowinEOL::SetRewardText() {
    if (Label* text = rewardText.Get()) text->text = std::to_string(reward);
}

// Readies the screen for one finished run, and is the one place where paid and doubled are
// cleared. The trophy handed in stays where it is: the page gets a copy of its look.
void MenuGallowinEOL::CreateTrophy(bool earned, GameObject* trophyObject, const std::string& name) {
    cupRank = TempData::currentGallowinRank;
    reward = RewardFor(cupRank, TempData::HasPlayPassOrSub);
    paid = false;
    doubled = false;
    page = Page::None;
    SetRewardText();
    if (GameObject* old = trophy.Get()) GameObject::Destroy(old);
    // Cleared here because a run without a cup returns early and must not keep a reference to the
    // destroyed copy.
    trophy.Reset();
    // Each end screen shows its own run's page: a cup page left by a play-again must not carry over.
    showCup = earned;
    if (!earned) {
        if (Label* title = cupName.Get()) title->text = name;
        return;
    }
    if (Label* title = cupName.Get()) title->text = std::string(GallowinRankName(cupRank)) + " " + name;
    if (trophyObject && petDanceHolder) {
        GameObject* copy = GameObject::Create(trophyObject->GetName() + "Copy", petDanceHolder.Get());
        // The copy takes over just the mesh's shape, size, centre and colour; a trophy without a
        // MeshShape leaves an empty object.
        if (const MeshShape* look = trophyObject->GetComponent<MeshShape>()) {
            MeshShape* shape = copy->AddComponent<MeshShape>();
            shape->shape = look->shape;
            shape->size = look->size;
            shape->center = look->center;
            shape->color = look->color;
        }
        Transform& t = copy->GetTransform();
        t.localScale = Vector3{3.0f, 3.0f, 3.0f};
        t.localRotation = Quaternion::Euler(0.0f, 160.0f, 0.0f);
        t.localPosition = Vector3{1.4f, 0.0f, -0.3f};
        copy->layer = layerForReward;
        trophy = copy;
    }
}

// The flags are reset before ShowRewards, which picks the page by them. A canSetAnim left on from
// the last run would let the page pose the pet before its model is there.
void MenuGallowinEOL::Show() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (menus) menus->canUseBackButton = false;
    canSetAnim = false;
    hasDoneFirst = false;
    if (cupName) cupName->gameObject().SetActive(true);
    SetActive(coinObjectsHolder, false);
    SetActive(doublePrizeText, false);
    ShowRewards();
    IMenu::Show();
    // Set again after the base class's Show, so the back key is off whatever that call did with
    // it.
    if (menus) menus->canUseBackButton = false;
    // The run leaves the camera drawing its overlay only; the stage in front of the cabinet needs
    // the whole world.
    if (CsDashmere* run = CsDashmere::Instance.Get()) run->ShowPetCareCamera();
    // Comes after canSetAnim was cleared, since some paths in it raise the flag at once and a
    // later reset would lose that.
    LoadPetModel();
}

// A false result promises that the registry exists and has a title entry for the pet; LoadPetModel
// relies on this and reads the entry unchecked.
bool MenuGallowinEOL::UsesHouseModel(Characters pet) const {
    const auto& dogs = GameConstants::PetChecks::dogs;
    if (std::find(dogs.begin(), dogs.end(), pet) != dogs.end() || !characterBikeManager) return true;
    if (characterBikeManager->GetCharacter(pet, PetTitleCharacterManager::CareSlot)) return true;
    // A pet whose title model is not in the catalogue yet shows as the house shows it.
    const auto title = characterBikeManager->GetCharacter(pet, PetTitleCharacterManager::TitleSlot);
    return !title || !Assets::Manifest().Contains(title->path);
}

// Frees the previous pet, then gets the current one from the house or from the pool. A path that
// neither raises canSetAnim nor leads to something that does would keep ShowEndScreen waiting,
// with animating on and Continue dead.
void MenuGallowinEOL::LoadPetModel() {
    ReleasePetModel();
    const auto pet = static_cast<Characters>(SaveData::CurrentCharacter());
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr;
    if (UsesHouseModel(pet)) {
        // The house builds its model again; its pet change then lets the page animate it.
        if (house && house->characterBikeManager) house->CreateCharacterModels(-1);
        else canSetAnim = true;  // no model will come: the page goes on without one
        return;
    }
    const auto entry = characterBikeManager->GetCharacter(pet, PetTitleCharacterManager::TitleSlot);
    if (!PoolingManager::instance) {
        canSetAnim = true;
        return;
    }
    // ReleasePetModel hands the model back under this path. It is set before the load, so it is
    // there even if the callback runs at once.
    petPath = entry->path;
    Ref<MenuGallowinEOL> self(this);
    petRequest = entry->Load([self](GameObject& model) {
        // With the screen gone nobody would own the model, so it goes straight back to the pool.
        if (!self) return PoolingManager::Recycle(&model);
        self->MakeCharacter(model);
    });
}

// Setting petObject also tells SetHappyOrdSadAnims to leave the house's model alone. The transform
// is set after the parenting, so its values count from the holder, and canSetAnim comes last, when
// the pet stands in place.
void MenuGallowinEOL::MakeCharacter(GameObject& model) {
    petObject = &model;
    if (GameObject* holder = (showCup ? petDanceHolder : petSadHolder).Get()) model.SetParent(holder, false);
    Transform& t = model.GetTransform();
    t.localScale = Vector3{2.0f, 2.0f, 2.0f};
    t.localPosition = Vector3::zero();
    t.localRotation = Quaternion::identity();
    canSetAnim = true;
}

// With no model this just clears the request and the path, so loading, leaving and replaying can
// all call it first. The path is cleared last because the pool needs it to take the model back.
void MenuGallowinEOL::ReleasePetModel() {
    petRequest.Disown();
    petRequest = {};
    if (GameObject* model = petObject.Get()) {
        if (PoolingManager* pool = PoolingManager::instance.Get()) pool->DestroyAsset(model, petPath);
        else GameObject::Destroy(model);
    }
    petObject.Reset();
    petPath.clear();
}

void MenuGallowinEOL::SetHappyOrdSadAnims(bool isHappy) {
    if (petObject) return;
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr;
    if (!house) return;
    using Anim = GameConstants::PetCareAnimations;
    // The house's model stands at scale 1, where a title model gets 2.
    if (GameObject* model = house->PetObject.Get()) {
        if (GameObject* holder = (isHappy ? petDanceHolder : petSadHolder).Get()) model->SetParent(holder, false);
        Transform& t = model->GetTransform();
        t.localScale = Vector3::one();
        t.localPosition = Vector3::zero();
        t.localRotation = Quaternion::identity();
    }
    // A house pet without the new animations falls back to its plain idle for a cup and to the
    // tired idle without one.
    if (isHappy) {
        if (house->HasNewAnims()) house->UpdatePetAnimation(Anim::dancingLoop, true, true, PetCareAnimationState::OldAnim, false);
        else house->UpdatePetAnimation(Anim::petIdleAnim, true, true, PetCareAnimationState::Idle, false);
    } else if (house->HasNewAnims()) {
        house->SetNodOrSad(false);
    } else {
        house->UpdatePetAnimation(Anim::petIdleTiredAnim, true, true, PetCareAnimationState::IdleTired, false);
    }
}

// Called twice per end screen. With a cup, the first call shows the cup page; ContinueMenu then
// clears showCup and sets hasDoneFirst, so the second call reaches the money bag. Without a cup
// showCup is off from the start and hasDoneFirst alone decides.
void MenuGallowinEOL::ShowRewards() {
    if (showCup) StartRoutine(ShowEndScreen(true));
    else if (hasDoneFirst) StartRoutine(GrowAndSpinObject());
    else StartRoutine(ShowEndScreen(false));
}

// Builds the first page, waits for the pet, poses it and then holds for a second. Each wait is
// followed by a test of self, as the screen may be destroyed while the routine sleeps.
Routine MenuGallowinEOL::ShowEndScreen(bool isHappy) {
    Ref<MenuGallowinEOL> self(this);
    animating = true;
    page = isHappy ? Page::Cup : Page::NoCup;
    if (continueText) continueText->gameObject().SetActive(false);
    eolBackground.mainTexture = backgrounds[isHappy ? 0 : 1];
    const bool onceADay = RemoteConfigData::GallowinOnceADay();
    if (isHappy) {
        if (Label* text = continueText.Get()) text->text = Localization::Get(GameConstants::LocalizationKeys::tapToContinue);
        // The cup page offers no replay: only Continue leads on.
        SetActive(playAgainButton, false);
        SetActive(closeButton, false);
        SetActive(watchAdToPlayAgainButton, false);
        GameAudioController::PlayPetCareSound(PetCareSound::ThreeStarCheer);
    } else {
        if (Label* text = continueText.Get()) text->text = Localization::Get(GameConstants::LocalizationKeys::noThanks);
        if (Label* title = cupName.Get()) title->text = Localization::Get(GameConstants::LocalizationKeys::cont);
        // Without a cup the daily limit decides the way on: with it, replay costs an advert and
        // the "no thanks" text appears later; without it, the replay and close buttons show at
        // once.
        SetActive(playAgainButton, !onceADay);
        SetActive(closeButton, !onceADay);
        SetActive(watchAdToPlayAgainButton, onceADay);
        GameAudioController::PlayPetCareSound(PetCareSound::NoStarCheer);
        GameAudioController::PlayCurrentPetSad();
    }
    SetActive(petDanceHolder, isHappy);
    SetActive(petSadHolder, !isHappy);
    // The model may arrive many frames later, so the flag is polled once a frame.
    while (!canSetAnim) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
    }
    SetHappyOrdSadAnims(isHappy);
    co_await Seconds{1.0f};
    if (!self) co_return;
    // Without a cup and without the daily limit the text stays hidden, as the close button already
    // leads on.
    if (continueText && (isHappy || onceADay)) continueText->gameObject().SetActive(true);
    animating = false;
}

// Shows the money bag and flies it in for a second, during which Continue is refused because
// animating is on.
Routine MenuGallowinEOL::GrowAndSpinObject() {
    Ref<MenuGallowinEOL> self(this);
    animating = true;
    page = Page::MoneyBag;
    SetActive(coinObjectsHolder, true);
    SetActive(playAgainButton, false);
    SetActive(closeButton, false);
    SetActive(watchAdToPlayAgainButton, false);
    if (Label* text = continueText.Get()) {
        text->text = Localization::Get(GameConstants::LocalizationKeys::tapToContinue);
        text->gameObject().SetActive(true);
    }
    // Pass holders already got twice the coins from RewardFor, so no doubling advert is offered to
    // them.
    SetActive(doubleUpAdButton, !TempData::HasPlayPassOrSub && !doubled);
    eolBackground.mainTexture = backgrounds[2];
    GameObject* bag = moneyBag.Get();
    if (bag) {
        bag->GetTransform().localPosition = BagStart;
        bag->GetTransform().localRotation = Quaternion::identity();
    }
    co_await GameConstants::WaitTimers::waitForEndFrame;
    if (!self) co_return;
    const Vector3 end{0.0f, showCup ? -10.0f : 0.0f, -1034.0f};
    const float endYaw = showCup ? 160.0f : 180.0f;
    // Linear over one second of game time.
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        // The cap at 1 makes the last step land exactly on the end. Halfway, with showCup off, the
        // bag is at z -917 (from -800 to -1034) and turned by 90 of 180 degrees. While deltaTime
        // is 0 the bag hangs still and the page stays busy.
        elapsed = std::min(1.0f, elapsed + TempData::deltaTime);
        if (GameObject* b = moneyBag.Get()) {
            b->GetTransform().localPosition = BagStart + (end - BagStart) * elapsed;
            b->GetTransform().localRotation = Quaternion::Euler(0.0f, endYaw * elapsed, 0.0f);
        }
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
    }
    animating = false;
}

// The flag is raised before the coins are added, and a full purse stops at the integer limit
// instead of wrapping round.
void MenuGallowinEOL::PayOnce() {
    if (paid) return;
    paid = true;
    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), reward));
}

// The first accepted press leads to the money bag and the second pays and goes home. With rank 1
// and no pass, that second press adds 250 coins, or 500 after the doubling advert.
void MenuGallowinEOL::ContinueMenu() {
    if (animating || paid) return;
    if (!hasDoneFirst) {
        if (showCup) {
            SetActive(petDanceHolder, false);
            showCup = false;
        } else {
            SetActive(petSadHolder, false);
        }
        hasDoneFirst = true;
        ShowRewards();
        return;
    }
    PayOnce();
    OnBackButtonPressed();
}

// Pays nothing itself: ContinueMenu pays before it calls this. The cabinet's trophies are checked
// before the game is ended and the menus are cleared.
void MenuGallowinEOL::OnBackButtonPressed() {
    page = Page::Closed;
    ReleasePetModel();
    if (NMenuManager* menus = NMenuManager::Manager.Get()) {
        if (MenuGallowinTrophy* cabinet = menus->menuGallowinTrophy.Get()) cabinet->ResetTrophyAfterSpawn();
        menus->EndGame(false);
        menus->ClearToMainMenu();
    }
}

// Reached from the replay button and from the finished replay advert. The pet's model is given
// back before the cabinet sets up the level it currently shows.
void MenuGallowinEOL::PlayAgain() {
    // One payment per end screen: a second press, or the advert's replay after it, starts nothing.
    if (paid) return;
    PayOnce();
    page = Page::Closed;
    ReleasePetModel();
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuGallowinTrophy* cabinet = menus ? menus->menuGallowinTrophy.Get() : nullptr;
    if (cabinet) cabinet->SetUpGallowinLevel();
}

// Hears of every finished rewarded advert in the game, so types that belong to other screens are
// ignored.
void MenuGallowinEOL::OnAdComplete(RewardedVideoType type) {
    if (type == RewardedVideoType::GallowinRevive) {
        PlayAgain();
        return;
    }
    // Once the coins are paid, a late advert must not change the shown reward, and a second one
    // must not double it again.
    if (type != RewardedVideoType::GallowinDoubleUpRewarded || doubled || paid) return;
    doubled = true;
    reward = SaturatingInt::Add(reward, reward);
    SetRewardText();
    SetActive(doubleUpAdButton, false);
    SetActive(doublePrizeText, true);
}
