/*
 * Runs one pinata from set-up to closing: the player bashes it until its health is gone, turns
 * three prize cards, and may double them with an advert. SetUpPinata has to come before Show,
 * because it draws the cards and fixes the health and the tutorial mode that the later steps read.
 * From there timed routines hand control on, with canBash and canOpenCard as gates for input and
 * cardOpenIndex as the step of the card stage. A prize is paid as its card turns, and a saved
 * record counts the cards already paid, so the next SetUpPinata can pay what an interrupted pinata
 * still owes.
 */
#include "minigames/MenuPinataMinigame.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/RemoteConfigParser.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"
#include "minigames/OpenedPinataRecord.h"
#include "minigames/PhotoBooth.h"
#include "services/FirebaseManager.h"

namespace {
// A null reference is skipped, so a scene object that is not set does no harm here.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

// For components such as buttons and labels: the whole object they sit on is switched.
// Ref<GameObject> still goes to the plain overload above, which wins over a template on an equal
// match.
template <typename T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject().SetActive(shown);
}

// Onboarding steps are logged for the tutorial's pinata only.
void Onboarding(bool tutorial, const char* step, int index) {
    if (!tutorial) return;
    if (FirebaseManager* f = FirebaseManager::FirebaseInstance()) f->LogOnboardingEvent(step, index);
}

// Parsed once, on the first call, and kept for the rest of the run. A failed parse is kept too, as
// an empty map; RewardList then returns an empty list and PickReward turns that into 0 coins.
const std::map<PinataType, PinataData>& BuiltInTables() {
    static const std::map<PinataType, PinataData> tables = [] {
        std::string error;
        auto parsed = RemoteConfigParser::RewardConfig(GameConstants::RemoteConfigJsons::RewardConfig, error);
        if (!parsed) Log::Error("MenuPinataMinigame: the built-in reward lists do not parse: " + error);
        return parsed ? parsed->allPinataData : std::map<PinataType, PinataData>{};
    }();
    return tables;
}

PhotoBooth* Booth() { return PhotoBooth::current.Get(); }
}  // namespace

// The number of bashes needed, since BashPinata takes one off each time. A value outside the three
// kinds gets 2, the same as a free pinata.
int MenuPinataMinigame::HealthOf(PinataType type) {
    switch (type) {
        case PinataType::Free: return 2;
        case PinataType::Regular: return 4;
        case PinataType::Premium: return 6;
    }
    return 2;
}

// Walks the list adding up chances until the total reaches r. With chances 50, 30 and 20, r = 65
// passes 50 and stops at 80, giving the second entry; r = 50 exactly still gives the first. If the
// chances add up to less than r, the last entry is taken, so a list that falls short of 100 still
// pays. An empty list gives 0 coins.
MenuPinataMinigame::Card MenuPinataMinigame::PickReward(const std::vector<PinataData::PinataRewardData>& list, float r) {
    if (list.empty()) return {PinataRewardType::Coins, 0};
    float sum = 0.0f;
    for (const auto& entry : list) {
        sum += entry.chance;
        if (r <= sum) return {entry.type, entry.value};
    }
    return {list.back().type, list.back().value};
}

// Looks in the loaded tables first and then in the built-in ones; a list that is there but empty
// counts as absent. The result refers into the table itself, so it must be used before
// allPinataData is changed.
const std::vector<PinataData::PinataRewardData>& MenuPinataMinigame::RewardList(PinataType type, int card) {
    auto find = [&](const std::map<PinataType, PinataData>& tables) -> const std::vector<PinataData::PinataRewardData>* {
        auto kind = tables.find(type);
        if (kind == tables.end()) return nullptr;
        auto list = kind->second.allCardsAndRewards.find(card);
        return list == kind->second.allCardsAndRewards.end() || list->second.empty() ? nullptr : &list->second;
    };
    if (const auto* list = find(allPinataData)) return *list;
    Log::Warning(std::string("MenuPinataMinigame: no list ") + std::to_string(card) + " for " + RemoteConfigParser::PinataTypeName(type) + ", using the built-in one");
    // Static because it is returned by reference and has to outlive the call.
    static const std::vector<PinataData::PinataRewardData> none;
    const auto* builtIn = find(BuiltInTables());
    return builtIn ? *builtIn : none;
}

// Resets the whole state of a run, then settles the cards before anything is shown. The order
// matters beyond the record: paying old cards may unlock the last sticker, and PinataRewards has
// to see that when it picks its lists.
void MenuPinataMinigame::SetUpPinata(PinataType type) {
    pinataType = type;
    pinataStartHealth = pinataCurrentHealth = static_cast<float>(HealthOf(type));
    hits = 0;
    cardData = {};
    cardShown = {};
    x2Offered = doubled = closing = false;
    openedCard = false;
    doubleRequest.Forget();
    // Cards still owed by an earlier pinata are granted before this one takes the record's place.
    FinishOpenedPinata();
    // Read once and kept for the whole run. SpendTutorialPinata sets the saved flag at the burst,
    // while the card steps and Close still have to behave as the tutorial, so they use this copy
    // and not the save.
    tutorialRun = !SaveData::CompletedPinataTutorial();
    if (tutorialRun)
        cardData = {Card{PinataRewardType::Hammer, 10}, Card{PinataRewardType::Coins, 1000}, Card{PinataRewardType::Cosmetics, 1}};
    else
        PinataRewards();
    // A paid pinata is owed from now (its price is taken in this same frame); the tutorial's from its burst.
    if (!tutorialRun) SaveOwed(0);
    if (Slider* bar = pinataHealthbarFill.Get()) bar->SetValueWithoutNotify(1.0f);
}

// Saves the three cards with the number already paid, which is also the index of the next one to
// pay. At 3 nothing is owed and the record is emptied, which FinishOpenedPinata reads as no pinata
// left open.
void MenuPinataMinigame::SaveOwed(int granted) const {
    if (granted >= 3) {
        SaveData::SetOpenedPinata("");
        return;
    }
    OpenedPinataRecord record;
    record.type = pinataType;
    record.cards = cardData;
    record.granted = granted;
    SaveData::SetOpenedPinata(record.Format());
}

// Pays the cards from the saved count up to the third, without touching any card on screen. A
// record with granted = 1 pays cards 1 and 2, counting from 0. Text that does not parse starts the
// loop at 3, so it pays nothing and is cleared all the same.
void MenuPinataMinigame::FinishOpenedPinata() {
    const std::string text = SaveData::OpenedPinata();
    if (text.empty()) return;
    const std::optional<OpenedPinataRecord> record = OpenedPinataRecord::Parse(text);
    std::string granted;
    for (int i = record ? record->granted : 3; i < 3; ++i)
        granted += (granted.empty() ? "" : ", ") + GrantCard(record->cards[static_cast<std::size_t>(i)], false, nullptr, nullptr);
    // Cleared after the prizes, so the flush that clears it carries them.
    SaveData::SetOpenedPinata("");
    if (record)
        Log::Info(std::string("MenuPinataMinigame: the ") + RemoteConfigParser::PinataTypeName(record->type) + " pinata left open gave " + granted);
}

// Each card has its own draw and its own list, numbered like the card. The third card normally
// uses list 2, but moves to list 3 when no stickers are left to unlock or there is no photo booth
// to ask.
void MenuPinataMinigame::PinataRewards() {
    for (int k = 0; k < 3; ++k) {
        const float r = Random::Range(0.0f, 100.0f);
        const PhotoBooth* booth = Booth();
        const bool stickersLeft = booth && booth->AvailableCosmetics();
        const int list = (!stickersLeft && k == 2) ? 3 : k;
        cardData[static_cast<std::size_t>(k)] = PickReward(RewardList(pinataType, list), r);
    }
}

// Show calls this as well, so the guard keeps the buttons from being connected twice, which would
// make one tap count as two. The rest positions are read here, before any routine moves the bat or
// the cards.
void MenuPinataMinigame::Start() {
    if (wired) return;
    wired = true;
    Manager = this;
    if (GameObject* b = bat.Get()) batStart = b->GetTransform().localPosition;
    if (GameObject* c = cards.Get()) cardHolderStart = c->GetTransform().localPosition;
    for (std::size_t i = 0; i < 3; ++i)
        if (GameObject* c = card[i].Get()) cardStarts[i] = c->GetTransform().localPosition;
    if (Button* b = bashButton.Get()) b->onClick.Connect([this] { BashPinata(); });
    if (Button* b = openCardsButton.Get()) b->onClick.Connect([this] { OpenCards(); });
    if (Button* b = x2Button.Get()) b->onClick.Connect([this] { AdOnClick(); });
    if (Button* b = closeButton.Get()) b->onClick.Connect([this] { OnBackButtonPressed(); });
    if (Animator* cardsAnimator = cardAnim.Get())
        cardsAnimator->onEvent.Connect([](const AnimatorEvent& event) {
            if (event.functionName == "SetCloseActive") SetCloseActive();
        });
    // Answers decides whether a completion belongs to this menu's own request; VideoComplete then
    // checks that doubling is still on offer.
    doubleRequest.Listen([this](RewardedVideoType type) {
        if (doubleRequest.Answers(type)) VideoComplete(type);
    });
}

// Puts the scene back to an unbroken pinata with no cards. Health, cards and tutorialRun are left
// alone, as they come from SetUpPinata.
void MenuPinataMinigame::Show() {
    Start();
    IMenu::Show();
    bashleft = true;
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = false;
    for (const Ref<Button>* b : {&closeButton, &bashButton, &openCardsButton, &x2Button}) SetShown(*b, false);
    SetShown(doublePrizesText, false);
    SetShown(cards, false);
    SetShown(youWonText, false);
    for (const Ref<Image>& image : cardImage) SetShown(image, false);
    SetShown(pinata, true);
    SetShown(bat, true);
    SetShown(pinataHealthBarFrame, true);
    SetShown(pinataSmashTutMask, false);
    SetShown(pinataCardTutMask, false);
    canBash = false;
    cardOpenIndex = 0;
    // Bashing opens on its own timer, separate from the bat's slide that starts beside it.
    StartRoutine(AllowBash(BashDelay));
    StartRoutine(SlideBat(batRightOffset, batStart, BatEnterSeconds));
    if (tutorialRun) smashHint = StartRoutine(FadeHint(pinataSmashTutMask, SmashHintDelay, false));
    if (FirebaseManager* f = FirebaseManager::FirebaseInstance()) f->LogPageView("PinataMenu(MiniGame)");
}

// Moves the bat linearly, one step a frame.
Routine MenuPinataMinigame::SlideBat(Vector3 from, Vector3 to, float seconds) {
    // The bat is placed at the start at once, so it is not seen at its old position for a frame.
    // It is looked up again after every wait because it may be gone by then.
    if (GameObject* b = bat.Get()) b->GetTransform().localPosition = from;
    for (float t = 0.0f; t < seconds;) {
        co_await NextFrame();
        t += Time::deltaTime();
        if (GameObject* b = bat.Get()) b->GetTransform().localPosition = Vector3::Lerp(from, to, t / seconds);
    }
}

// Shows the mask clear after the delay and darkens it; the card hint stays away once a second card
// has been turned.
Routine MenuPinataMinigame::FadeHint(Ref<Image> mask, float delay, bool unlessCardOpened) {
    co_await Seconds(delay);
    // Checked after the delay, not before, because the second card may be turned while the routine
    // is waiting.
    if (unlessCardOpened && openedCard) co_return;
    Image* image = mask.Get();
    if (!image) co_return;
    image->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    image->gameObject().SetActive(true);
    for (float t = 0.0f; t < HintFadeSeconds;) {
        co_await NextFrame();
        t += Time::deltaTime();
        if (Image* m = mask.Get()) m->color = Color(0.0f, 0.0f, 0.0f, HintAlpha * std::min(t / HintFadeSeconds, 1.0f));
    }
}

// Stopping the routine comes before hiding the mask; a fade still waiting out its delay would
// otherwise show the mask again. The handle is zeroed so that a later call has nothing to stop.
void MenuPinataMinigame::StopHint(RoutineHandle& handle, const Ref<Image>& mask) {
    if (handle) StopRoutine(handle);
    handle = 0;
    SetShown(mask, false);
}

// Opens the gate for one bash. With the health gone it leaves the button hidden, so a burst pinata
// cannot be hit again.
Routine MenuPinataMinigame::AllowBash(float seconds) {
    co_await RealSeconds(seconds);
    if (pinataCurrentHealth <= 0.0f) co_return;
    SetShown(bashButton, true);
    canBash = true;
}

// One hit, after which the gate stays shut until AllowBash reopens it. A regular pinata starts at
// 4: three hits leave the bar at 0.75, 0.5 and 0.25, and the fourth takes the other branch and
// bursts it.
void MenuPinataMinigame::BashPinata() {
    if (!canBash || pinataCurrentHealth <= 0.0f) return;
    canBash = false;
    ++hits;
    StopHint(smashHint, pinataSmashTutMask);
    if (Animator* swing = batAnim.Get()) swing->SetTrigger(bashleft ? SwingLeft : SwingRight);
    GameAudioController::PlayPinataHit();
    if (PinataHitBurst* burst = pinataParticles.Get()) burst->Play();
    if (pinataCurrentHealth > 1.0f) {
        pinataCurrentHealth -= 1.0f;
        bashleft = !bashleft;
        StartRoutine(AllowBash(BashGap));
    } else {
        Onboarding(tutorialRun, "PinataBashed", 13);
        // Has to run before Burst is started, because the burst leads to the cards and the first
        // one rewrites the saved record with a count of 1.
        if (tutorialRun) SpendTutorialPinata();
        GameAudioController::PlayPinataExplosion();
        pinataCurrentHealth = 0.0f;
        StartRoutine(Burst());
        if (tutorialRun) cardHint = StartRoutine(FadeHint(pinataCardTutMask, CardHintDelay, true));
    }
    if (Slider* bar = pinataHealthbarFill.Get())
        bar->SetValueWithoutNotify(pinataStartHealth > 0.0f ? pinataCurrentHealth / pinataStartHealth : 0.0f);
}

// Brings in the cards after a short beat and only then slides the bat out, from its rest position
// back to the side it entered from.
Routine MenuPinataMinigame::Burst() {
    SetShown(bashButton, false);
    co_await Seconds(0.1f);
    SetShown(pinataHealthBarFrame, false);
    ResetCards();
    co_await EndOfFrame();
    co_await SlideBat(batStart, batRightOffset, BatLeaveSeconds);
}

void MenuPinataMinigame::ResetCards() {
    // FinalArrangement switches the animator off, so it has to be on again before the cards can
    // play their turns.
    if (Animator* animator = cardAnim.Get()) animator->SetEnabled(true);
    SetShown(cards, true);
    SetShown(tap1Text, true);
    SetShown(tap2Text, false);
    SetShown(youWonText, false);
    canOpenCard = true;
    if (GameObject* holder = cards.Get()) holder->GetTransform().localPosition = cardHolderStart;
    for (std::size_t i = 0; i < 3; ++i) {
        if (GameObject* c = card[i].Get()) c->GetTransform().localPosition = cardStarts[i];
        if (Image* picture = cardMaterial[i].Get()) picture->sprite = defaultTex;
        if (Label* label = cardEvent[i].Get()) {
            label->text = "?";
            label->color = Color::white();
        }
        SetShown(cardImage[i], false);
    }
    SetTapText(tapToOpenText);
    cardOpenIndex = 0;
    // The tap area is up during the wait: a tap then is spent on step 0.
    SetShown(openCardsButton, true);
    StartRoutine(FirstCard());
}

// Leaves the pinata on screen for the wait, then moves from step 0 to step 1, the first step at
// which OpenCards turns a card.
Routine MenuPinataMinigame::FirstCard() {
    co_await RealSeconds(CardWait);
    SetShown(pinata, false);
    cardOpenIndex = 1;
    // The first card turns by itself, as a tap would.
    OpenCards();
    // Lets the next tap through at once, without waiting for the gap that OpenCards has just
    // started. It also reopens the gate after a tap spent on step 0, which shuts it and starts no
    // routine to open it.
    canOpenCard = true;
}

Routine MenuPinataMinigame::AllowCardTaps(float seconds) {
    co_await RealSeconds(seconds);
    canOpenCard = true;
}

// Pays the card first and then moves the saved count past it, so the record no longer lists a
// prize already given. After the third card the count is 3 and the record is emptied.
void MenuPinataMinigame::TurnCard(int index) {
    cardShown[static_cast<std::size_t>(index)] = SetCard(index, false);
    SaveOwed(index + 1);
    if (index > 0) {
        GameAudioController::PlayCardMoveToBack();
        // The first card turns without the player, so only a later one shows that the card hint is
        // no longer needed.
        openedCard = true;
    }
    GameAudioController::PlayCardShow(index + 1);
}

void MenuPinataMinigame::SetTapText(const std::string& text) {
    if (Label* label = tap1Text ? tap1Text->GetComponent<Label>() : nullptr) label->text = text;
}

// The tap handler of the card stage. Steps 1 to 3 turn a card each, step 4 starts the final
// arrangement and step 5 closes the menu; at 0 and 6 a tap does nothing. The gate is shut on
// entry, and each step that expects another tap relies on a routine to open it again.
void MenuPinataMinigame::OpenCards() {
    if (!canOpenCard) return;
    canOpenCard = false;
    switch (cardOpenIndex) {
        case 1:
        case 2:
        case 3: {
            const int index = cardOpenIndex - 1;
            static const char* steps[] = {"PinataCard1", "PinataCard2", "PinataCard3"};
            Onboarding(tutorialRun, steps[index], 14 + index);
            // From the second card on the hint is stopped for good. At the first it is only
            // hidden, so a fade still waiting out its delay can yet appear.
            if (index > 0) StopHint(cardHint, pinataCardTutMask);
            else SetShown(pinataCardTutMask, false);
            TurnCard(index);
            if (Animator* animator = cardAnim.Get()) animator->SetTrigger(ShowCardTriggers[index]);
            ++cardOpenIndex;
            // All three show: nothing more turns, so the next tap is asked for in so many words.
            if (cardOpenIndex == 4) SetTapText(tapToCollectText);
            StartRoutine(AllowCardTaps(CardTapGap));
            break;
        }
        case 4:
            GameAudioController::PlayCardMoveToBack();
            if (Animator* animator = cardAnim.Get()) animator->SetTrigger(FinishTrigger);
            SetShown(openCardsButton, false);
            // Set before the arrangement runs, so the next tap let through closes the menu instead
            // of arranging the cards again.
            cardOpenIndex = 5;
            StartRoutine(FinalArrangement());
            break;
        case 5:
            cardOpenIndex = 6;
            SetShown(pinataCardTutMask, false);
            OnBackButtonPressed();
            break;
        default: break;
    }
}

// Lets the finishing animation play, then moves the cards to their final places in code and offers
// the ways out: doubling, closing or a tap.
Routine MenuPinataMinigame::FinalArrangement() {
    co_await Seconds(0.3f);
    co_await Seconds(0.3f);
    // Off while code writes the positions, so that the two do not both drive the same cards. The
    // starting points are read after this, where the animation left them.
    if (Animator* animator = cardAnim.Get()) animator->SetEnabled(false);
    std::array<Vector3, 3> from{};
    for (std::size_t i = 0; i < 3; ++i)
        if (GameObject* c = card[i].Get()) from[i] = c->GetTransform().localPosition;
    GameAudioController::PlayCardFinalShow();
    // The holder swings into place on a curve; the cards slide straight.
    for (float t = 0.0f; t < ArrangeSeconds;) {
        co_await NextFrame();
        t += Time::deltaTime();
        // Capped because the last frame usually runs past the end: a ratio of 1.04 becomes 1, and
        // the cards stop exactly on cardEnds.
        const float u = std::min(t / ArrangeSeconds, 1.0f);
        if (GameObject* holder = cards.Get()) holder->GetTransform().localPosition = Vector3::Slerp(cardHolderStart, cardHolderEnd, u);
        for (std::size_t i = 0; i < 3; ++i)
            if (GameObject* c = card[i].Get()) c->GetTransform().localPosition = Vector3::Lerp(from[i], cardEnds[i], u);
    }
    SetShown(tap1Text, false);
    SetShown(youWonText, true);
    SetShown(openCardsButton, true);
    // Doubling is left out for premium pinatas, for the tutorial, and for pass holders and PC
    // players. VideoComplete tests this same flag, so it decides the grant as well as the button.
    x2Offered = TempData::NotPlayPassOrPcUser() && pinataType != PinataType::Premium && !tutorialRun && !doubled;
    SetShown(x2Button, x2Offered);
    SetShown(tap2Text, true);
    canOpenCard = true;
    SetShown(closeButton, true);
}

// Called from the card animation's event. It is static and finds the menu through Manager, which
// Start sets, and does nothing when there is none.
void MenuPinataMinigame::SetCloseActive() {
    MenuPinataMinigame* menu = Manager.Get();
    if (!menu) return;
    menu->canOpenCard = true;
    SetShown(menu->closeButton, true);
    SetShown(menu->tap2Text, true);
}

// Pays one card into the save and returns its text. doubledShow changes only the number written,
// never the amount paid: a 5 gem card pays 5 and reads "5 Gems", and the second call for doubling
// pays 5 more and reads "10 Gems". Sums go through SaturatingInt. The two pointers may be null
// when no card is on screen.
std::string MenuPinataMinigame::GrantCard(const Card& card, bool doubledShow, std::string* sticker, CardFace* faceOut) {
    auto [type, value] = card;
    const int shown = doubledShow ? value * 2 : value;
    std::string text;
    // Fails when there is no booth or nothing to unlock, and then leaves both text and sticker
    // untouched, so the coin fallback can fill in the text.
    auto unlock = [&](int category, const char* word) {
        PhotoBooth* booth = Booth();
        std::optional<std::string> got = booth ? booth->UnlockNewCosmetic(category) : std::nullopt;
        if (!got) return false;
        text = std::string(word) + " " + *got;
        if (sticker) *sticker = *got;
        return true;
    };
    bool asCoins = false;
    CardFace face = CardFace::Coins;
    switch (type) {
        case PinataRewardType::Gems:
            SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), value));
            text = std::to_string(shown) + " Gems";
            face = CardFace::Gems;
            break;
        case PinataRewardType::Hammer:
            SaveData::SetHammers(SaturatingInt::Add(SaveData::Hammers(), value));
            text = std::to_string(shown) + " Hammers";
            face = CardFace::Hammers;
            break;
        case PinataRewardType::Coins:
            SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), value));
            text = std::to_string(shown) + " Coins";
            face = CardFace::Coins;
            break;
        case PinataRewardType::Cosmetics:
            // Any of the first four categories to start with; with none locked anywhere the card pays coins.
            asCoins = !unlock(Random::Range(0, 4), "Cosmetic");
            face = CardFace::Sticker;
            break;
        case PinataRewardType::Background:
            asCoins = !unlock(4, "Background");
            face = CardFace::Sticker;
            break;
    }
    // Comes after the switch because it replaces the sticker face set there. The amount is
    // NoStickerCoins, whatever value the card carries.
    if (asCoins) {
        SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), NoStickerCoins));
        text = std::to_string(doubledShow ? NoStickerCoins * 2 : NoStickerCoins) + " Coins";
        face = CardFace::Coins;
    }
    if (faceOut) *faceOut = face;
    return text;
}

// Pays the card as well as drawing it, so every call grants the prize again. It must not be used
// just to refresh the picture; VideoComplete relies on this to pay the second half.
std::string MenuPinataMinigame::SetCard(int index, bool doubledShow) {
    std::string sticker;
    CardFace kind = CardFace::Coins;
    const std::string text = GrantCard(cardData[static_cast<std::size_t>(index)], doubledShow, &sticker, &kind);
    // Points at the member strings themselves, so the colour test below compares which face was
    // chosen, not the sprite names.
    const std::string* face = kind == CardFace::Gems      ? &gemsTex
                              : kind == CardFace::Hammers ? &hammerTex
                              : kind == CardFace::Sticker ? &emptyTexture
                                                          : &coinsTex;
    if (Image* image = cardImage[static_cast<std::size_t>(index)].Get(); image && !sticker.empty()) {
        image->sprite = sticker;
        image->gameObject().SetActive(true);
    }
    if (Image* picture = cardMaterial[static_cast<std::size_t>(index)].Get()) picture->sprite = *face;
    if (Label* label = cardEvent[static_cast<std::size_t>(index)].Get()) {
        label->text = text;
        // Dark on the light faces (coins, stickers), white on the others.
        const bool light = face == &coinsTex || face == &emptyTexture;
        label->color = light ? Color(0.12f, 0.1f, 0.05f, 1.0f) : Color::white();
    }
    return text;
}

void MenuPinataMinigame::AdOnClick() {
    if (!x2Offered) return;
    GameAudioController::PlayStandardUIClick();
    doubleRequest.Ask(RewardedVideoType::DoublePinataPrize);
}

void MenuPinataMinigame::VideoComplete(RewardedVideoType type) {
    // Only while the button is offered, and once: a late or second completion grants nothing.
    if (type != RewardedVideoType::DoublePinataPrize || !x2Offered || doubled || closing) return;
    // Both flags are set before the cards are paid again, so another completion is turned away by
    // the check above.
    x2Offered = false;
    doubled = true;
    if (FirebaseManager* f = FirebaseManager::FirebaseInstance()) f->LogEvent("PinataPrizeDouble", "Type", RemoteConfigParser::PinataTypeName(pinataType));
    for (int i = 0; i < 3; ++i) cardShown[static_cast<std::size_t>(i)] = SetCard(i, true);
    SetShown(x2Button, false);
    SetShown(doublePrizesText, true);
}

// Every way out ends here: the close button, the last tap and the back button. The closing flag
// keeps a second press from starting Close twice, and SetUpPinata clears it for the next pinata.
void MenuPinataMinigame::OnBackButtonPressed() {
    if (closing) return;
    closing = true;
    x2Offered = false;
    doubleRequest.Forget();
    StartRoutine(Close());
}

// The tutorial's pinata is used up as it bursts, in the frame before its first card can be granted:
// its stock, the tutorial's end and the cards owed are saved together.
void MenuPinataMinigame::SpendTutorialPinata() {
    // With none in stock the count stays at 0, but the tutorial still ends and its cards are still
    // recorded as owed.
    const int stock = SaveData::Pinatas();
    if (stock > 0)
        SaveData::SetPinatas(stock - 1);
    else
        Log::Warning("MenuPinataMinigame: the tutorial pinata burst with none in stock");
    SaveData::SetCompletedPinataTutorial(true);
    SaveOwed(0);
}

// An ordinary pinata is popped off the menu stack, back to the menu beneath. The tutorial's goes
// to the main menu instead, after telling the vault to pop its windows in at its next showing.
Routine MenuPinataMinigame::Close() {
    co_await EndOfFrame();
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!tutorialRun) {
        if (manager) manager->PopMenu(true);
        co_return;
    }
    co_await EndOfFrame();
    Onboarding(tutorialRun, "PinataContinue", 17);
    if (MenuPinata* vault = MenuPinata::Vault()) vault->animatePinataHolders = true;
    Hide();
    // Fetched again because the routine has waited a frame since the first lookup.
    manager = NMenuManager::Manager.Get();
    if (manager) manager->ClearToMainMenu();
}
