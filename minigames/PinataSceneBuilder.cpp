/*
 * Creates the objects of the pinata vault and the bashing screen and stores references to them in
 * the two menu components, which are handed in ready made. The vault's three slots come first,
 * then the pinata, bat, burst and health bar, then the cards, buttons and texts. Creation order
 * matters twice over: later siblings are drawn over earlier ones, and some steps read objects or
 * positions set up by earlier ones. Much of it starts hidden, because several controls share one
 * place on the screen.
 */
#include "minigames/PinataSceneBuilder.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/ScreenParts.h"
#include "minigames/MenuPinata.h"
#include "minigames/MenuPinataMinigame.h"
#include "minigames/PinataBash.h"
#include "minigames/PinataSwing.h"

using namespace ScreenParts;

namespace {
// An animator running the template's state machine; an empty one when the template is missing.
Animator* Animated(GameObject& target, const char* address) {
    // The animator is returned even when no template is found, so callers can use the pointer
    // without a check; it then simply has no controller.
    Animator* animator = target.AddComponent<Animator>();
    if (auto look = Assets::Manifest().Find(address); look && look->animatorController)
        animator->SetController(look->animatorController);
    else
        Log::Warning(std::string("PinataSceneBuilder: no animator template ") + address);
    return animator;
}

// A countdown ring behind a time holder's text.
Image* Ring(const char* name, GameObject* holder, Vector2 centre) {
    Image* ring = Picture(name, holder, centre, {110.0f, 110.0f});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    return ring;
}

// A full-screen dark mask that never takes touches, hidden until a tutorial step fades it in.
Image* Mask(const char* name, GameObject* parent) {
    // The centre (540, 960) and size 1080 x 1920 cover the whole layout. Showing the mask takes
    // two steps, activating the object and raising its alpha, since both start off.
    Image* mask = Picture(name, parent, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    mask->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    mask->gameObject().SetActive(false);
    return mask;
}
}  // namespace

void PinataSceneBuilder::Build(MenuPinata& vault, MenuPinataMinigame& minigame) {
    vault.MenPinMinigame = &minigame;
    // Both panels, and the minigame's defaultTex used for the cards, are read during the build, so
    // they must be set before the call.
    GameObject* panel = vault.Panel.Get();
    // The free slot, top left; the premium slot, top right; the regular slot below both.
    GameObject* free = Box("FreePinWindow", panel, {290.0f, 1350.0f}, {460.0f, 500.0f});
    vault.freePinWindow = free;
    // Positions of children are screen points too, not offsets from the parent. The two free
    // buttons and the time holder share (290, 1200), so only one of the three should be showing at
    // a time.
    vault.freePinataButton = MakeButton("FreePinataButton", free, {290.0f, 1200.0f});
    vault.freePinataNoVideoButton = MakeButton("FreePinataNoVideoButton", free, {290.0f, 1200.0f});
    GameObject* freeTime = Box("FreePinataTimeHolder", free, {290.0f, 1200.0f}, {300.0f, 100.0f});
    vault.freePinataTimeHolder = freeTime;
    vault.freePinataTimerFill = Ring("FreePinataTimerFill", freeTime, {180.0f, 1200.0f});
    vault.freePinataCountdown = MakeLabel("FreePinataCountdown", freeTime, {320.0f, 1200.0f}, {240.0f, 80.0f});
    GameObject* premium = Box("PremPinWindow", panel, {790.0f, 1350.0f}, {460.0f, 500.0f});
    vault.PremPinWindow = premium;
    vault.premiumPinataButton = MakeButton("PremiumPinataButton", premium, {790.0f, 1200.0f});
    vault.premiumPinataCost = MakeLabel("PremiumPinataCost", premium, {790.0f, 1280.0f}, {300.0f, 80.0f});

    // The tutorial's dark mask: over the other windows, under the regular slot it points to.
    vault.pinTutImage = Mask("PinTutImage", panel);
    GameObject* regular = Box("RegularPinWindow", panel, {540.0f, 700.0f}, {960.0f, 600.0f});
    vault.stockText = MakeLabel("StockText", regular, {540.0f, 930.0f}, {500.0f, 70.0f});
    vault.normPinata1 = Picture("NormPinata1", regular, {300.0f, 800.0f}, {120.0f, 160.0f});
    vault.normPinata2 = Picture("NormPinata2", regular, {460.0f, 800.0f}, {120.0f, 160.0f});
    vault.normPinata3 = Picture("NormPinata3", regular, {620.0f, 800.0f}, {120.0f, 160.0f});
    vault.normPinata4 = Picture("NormPinata4", regular, {780.0f, 800.0f}, {120.0f, 160.0f});
    // The open, gems, buy and free buttons and the pair's holder all sit at (540, 560): they are
    // alternatives for one place. Each price or caption is a child of its button, so it appears
    // and disappears with it.
    vault.regOpenButton = MakeButton("RegOpenButton", regular, {540.0f, 560.0f});
    vault.singleRegOpenNowGemsButton = MakeButton("SingleRegOpenNowGemsButton", regular, {540.0f, 560.0f});
    vault.singleRegBuyNowCost = MakeLabel("SingleRegBuyNowCost", &vault.singleRegOpenNowGemsButton->gameObject(), {540.0f, 560.0f}, {300.0f, 80.0f});
    GameObject* pair = Box("DoubleOpenNow", regular, {540.0f, 560.0f}, {600.0f, 120.0f});
    vault.doubleOpenNowHolder = pair;
    vault.doubleRegOpenNowGemsButton = MakeButton("DoubleRegOpenNowGemsButton", pair, {400.0f, 560.0f});
    vault.doubleRegBuyNowCost = MakeLabel("DoubleRegBuyNowCost", &vault.doubleRegOpenNowGemsButton->gameObject(), {400.0f, 560.0f}, {300.0f, 80.0f});
    vault.doubleRegOpenNowVideoButton = MakeButton("DoubleRegOpenNowVideoButton", pair, {680.0f, 560.0f});
    vault.regBuyPinataButton = MakeButton("RegBuyPinataButton", regular, {540.0f, 560.0f});
    vault.regularPinataCost = MakeLabel("RegularPinataCost", &vault.regBuyPinataButton->gameObject(), {540.0f, 560.0f}, {300.0f, 80.0f});
    vault.regPinataFreeButton = MakeButton("RegPinataFreeButton", regular, {540.0f, 560.0f});
    MakeLabel("Caption", &vault.regPinataFreeButton->gameObject(), {540.0f, 560.0f}, {300.0f, 80.0f})->text =
        Localization::Get("PinataOpenFreeButton");
    MakeLabel("Caption", &vault.regOpenButton->gameObject(), {540.0f, 560.0f}, {300.0f, 80.0f})->text =
        Localization::Get("SinglewordOpen");
    GameObject* regTime = Box("RegPinataTimeHolder", regular, {540.0f, 680.0f}, {300.0f, 100.0f});
    vault.regPinataTimeHolder = regTime;
    vault.regPinataTimerFill = Ring("RegPinataTimerFill", regTime, {430.0f, 680.0f});
    vault.regPinataCountdown = MakeLabel("RegPinataCountdown", regTime, {570.0f, 680.0f}, {240.0f, 80.0f});
    regTime->SetActive(false);
    // These buttons share their places with other controls, so they start hidden to avoid
    // overlapping. The premium button has its place to itself and is left out.
    for (const Ref<Button>* b : {&vault.freePinataButton, &vault.freePinataNoVideoButton, &vault.regOpenButton,
                                 &vault.singleRegOpenNowGemsButton, &vault.regBuyPinataButton, &vault.regPinataFreeButton})
        (*b)->gameObject().SetActive(false);
    // Hiding the holder is enough for both buttons of the pair, which stay active under it.
    pair->SetActive(false);

    GameObject* game = minigame.Panel.Get();
    Image* pinataPicture = Picture("Pinata", game, {540.0f, 1200.0f}, {400.0f, 500.0f});
    pinataPicture->color = Color(0.95f, 0.45f, 0.7f, 1.0f);
    GameObject* pinata = &pinataPicture->gameObject();
    minigame.pinata = pinata;
    pinata->AddComponent<PinataSwing>();
    minigame.pinataAnim = Animated(*pinata, "Pinata/Pinata");
    Image* batPicture = Picture("Bat", game, {800.0f, 1000.0f}, {120.0f, 400.0f});
    batPicture->color = Color(0.6f, 0.4f, 0.2f, 1.0f);
    GameObject* bat = &batPicture->gameObject();
    minigame.bat = bat;
    minigame.batAnim = Animated(*bat, "Pinata/Bat");
    // The hit's confetti bursts from the pinata's middle, over it.
    GameObject* burst = Box("PinataParticles", game, {540.0f, 1200.0f}, {10.0f, 10.0f});
    auto* confetti = burst->AddComponent<PinataHitBurst>();
    const Color colours[] = {Color(1.0f, 0.85f, 0.2f, 1.0f), Color(0.3f, 0.85f, 1.0f, 1.0f), Color(1.0f, 0.4f, 0.6f, 1.0f),
                             Color(0.5f, 1.0f, 0.4f, 1.0f)};
    // Twelve pieces over four colours gives three of each, and no two neighbours in the ring
    // match. The order in which pieces are added decides their direction: piece 3 of 12 flies at
    // 90 degrees.
    for (int i = 0; i < 12; ++i) {
        Image* piece = Picture("Confetti", burst, {540.0f, 1200.0f}, {46.0f, 46.0f}, colours[i % 4]);
        piece->sprite.clear();
        // Play switches the pieces on, so they must start off or they would sit in a heap over the
        // pinata before the first hit.
        piece->gameObject().SetActive(false);
        confetti->pieces.emplace_back(piece);
    }
    minigame.pinataParticles = confetti;
    // Both animators have to exist by this point: the pinata's receives the triggers, and the
    // bat's is dereferenced to subscribe to its events.
    auto* bash = bat->AddComponent<PinataBash>();
    bash->MPM = &minigame;
    bash->pinataAnim = minigame.pinataAnim;
    bash->Listen(*minigame.batAnim);
    // Off the right edge, level with the bat's place (local to the panel's centre).
    minigame.batRightOffset = bat->GetTransform().localPosition + Vector3{420.0f, 0.0f, 0.0f};

    GameObject* frame = Box("PinataHealthBarFrame", game, {540.0f, 1550.0f}, {500.0f, 50.0f});
    frame->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.2f, 1.0f);
    // At 480 x 36 inside a 500 x 50 frame, the fill leaves a dark border 10 wide at the sides and
    // 7 at top and bottom.
    auto* fill = Box("Fill", frame, {540.0f, 1550.0f}, {480.0f, 36.0f})->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->color = Color(0.9f, 0.25f, 0.45f, 1.0f);
    auto* health = frame->AddComponent<Slider>();
    // The slider is only a display here, so the player cannot drag it, and the starting value is
    // set without telling its listeners.
    health->interactable = false;
    health->fillImage = fill;
    health->SetValueWithoutNotify(1.0f);
    minigame.pinataHealthBarFrame = frame;
    minigame.pinataHealthbarFill = health;

    // The hint masks darken all but the button (or the cards) they point to.
    minigame.pinataSmashTutMask = Mask("PinataSmashTutMask", game);
    minigame.bashButton = MakeButton("BashButton", game, {540.0f, 400.0f}, {400.0f, 200.0f});
    minigame.pinataCardTutMask = Mask("PinataCardTutMask", game);
    GameObject* cards = Box("Cards", game, {540.0f, 1000.0f}, {960.0f, 500.0f});
    minigame.cards = cards;
    minigame.cardAnim = Animated(*cards, "Pinata/Cards");
    const char* cardNames[] = {"Card1", "Card2", "Card3"};
    for (int i = 0; i < 3; ++i) {
        // One index ties together a card's picture, object, text, sticker and end position, so the
        // arrays must be filled in step.
        const auto k = static_cast<std::size_t>(i);
        // The cards are centred at x 240, 540 and 840; being 260 wide, they have gaps of 40
        // between them.
        const float x = 240.0f + 300.0f * static_cast<float>(i);
        Image* picture = Picture(cardNames[i], cards, {x, 1000.0f}, {260.0f, 380.0f});
        picture->sprite = minigame.defaultTex;
        minigame.cardMaterial[k] = picture;
        GameObject* card = &picture->gameObject();
        minigame.card[k] = card;
        minigame.cardEvent[k] = MakeLabel("CardEvent", card, {x, 900.0f}, {260.0f, 80.0f}, "?", 44.0f);
        Image* sticker = Picture("CardImage", card, {x, 1050.0f}, {180.0f, 180.0f});
        sticker->gameObject().SetActive(false);
        minigame.cardImage[k] = sticker;
        // The final row is a little higher and closer together than where the cards are dealt.
        minigame.cardEnds[k] = card->GetTransform().localPosition + Vector3{(1.0f - static_cast<float>(i)) * 30.0f, 40.0f, 0.0f};
    }
    // Read while the holder is at its starting place, so the end position is 120 above where it
    // was built.
    minigame.cardHolderEnd = cards->GetTransform().localPosition + Vector3{0.0f, 120.0f, 0.0f};
    // The tap area covers the cards; the buttons sit below it.
    Button* openCards = MakeButton("OpenCardsButton", game, {540.0f, 1000.0f}, {960.0f, 600.0f});
    // Only the colour is cleared; the image itself stays on the button. The area spans y 700 to
    // 1300, clear of the buttons centred at 560 and 400.
    openCards->gameObject().GetComponent<Image>()->color = Color::clear();
    minigame.openCardsButton = openCards;
    minigame.x2Button = MakeButton("X2Button", game, {540.0f, 560.0f});
    // This is the same place as the bash button, so the two are not meant to show together.
    minigame.closeButton = MakeButton("CloseButton", game, {540.0f, 400.0f});
    // Just over the cards, where the player looks.
    minigame.tap1Text = Text("Tap1Text", game, {540.0f, 1290.0f}, "Tap to open");
    minigame.tap1Text->GetComponent<Label>()->fontSize = 48.0f;
    minigame.tap2Text = Text("Tap2Text", game, {540.0f, 250.0f}, "Tap to continue");
    minigame.youWonText = Text("YouWonText", game, {540.0f, 1600.0f}, "You won");
    minigame.doublePrizesText = Text("DoublePrizesText", game, {540.0f, 1700.0f}, "Double prizes");
    // This hides the three cards with their holder, but not the tap area, buttons and texts, which
    // are children of the panel.
    cards->SetActive(false);
}
