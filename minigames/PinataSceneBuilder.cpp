#include "minigames/PinataSceneBuilder.h"

#include "engine/Image.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/ScreenParts.h"
#include "minigames/MenuPinata.h"
#include "minigames/MenuPinataMinigame.h"

using namespace ScreenParts;

void PinataSceneBuilder::Build(MenuPinata& vault, MenuPinataMinigame& minigame) {
    vault.MenPinMinigame = &minigame;
    GameObject* panel = vault.Panel.Get();
    // The free slot, top left; the premium slot, top right; the regular slot below both.
    GameObject* free = Box("FreePinWindow", panel, {290.0f, 1350.0f}, {460.0f, 500.0f});
    vault.freePinWindow = free;
    vault.freePinataButton = MakeButton("FreePinataButton", free, {290.0f, 1200.0f});
    vault.freePinataNoVideoButton = MakeButton("FreePinataNoVideoButton", free, {290.0f, 1200.0f});
    GameObject* freeTime = Box("FreePinataTimeHolder", free, {290.0f, 1200.0f}, {300.0f, 100.0f});
    vault.freePinataTimeHolder = freeTime;
    vault.freePinataCountdown = MakeLabel("FreePinataCountdown", freeTime, {290.0f, 1200.0f}, {300.0f, 80.0f});
    GameObject* premium = Box("PremPinWindow", panel, {790.0f, 1350.0f}, {460.0f, 500.0f});
    vault.PremPinWindow = premium;
    vault.premiumPinataButton = MakeButton("PremiumPinataButton", premium, {790.0f, 1200.0f});
    vault.premiumPinataCost = MakeLabel("PremiumPinataCost", premium, {790.0f, 1280.0f}, {300.0f, 80.0f});

    GameObject* regular = Box("RegularPinWindow", panel, {540.0f, 700.0f}, {960.0f, 600.0f});
    vault.normPinata1 = Picture("NormPinata1", regular, {300.0f, 800.0f}, {120.0f, 160.0f});
    vault.normPinata2 = Picture("NormPinata2", regular, {460.0f, 800.0f}, {120.0f, 160.0f});
    vault.normPinata3 = Picture("NormPinata3", regular, {620.0f, 800.0f}, {120.0f, 160.0f});
    vault.normPinata4 = Picture("NormPinata4", regular, {780.0f, 800.0f}, {120.0f, 160.0f});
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
    GameObject* regTime = Box("RegPinataTimeHolder", regular, {540.0f, 680.0f}, {300.0f, 100.0f});
    vault.regPinataTimeHolder = regTime;
    vault.regPinataCountdown = MakeLabel("RegPinataCountdown", regTime, {540.0f, 680.0f}, {300.0f, 80.0f});
    regTime->SetActive(false);
    // The tutorial's dark mask, above everything but never taking touches.
    vault.pinTutImage = Picture("PinTutImage", panel, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    vault.pinTutImage->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    vault.pinTutImage->gameObject().SetActive(false);
    for (const Ref<Button>* b : {&vault.freePinataButton, &vault.freePinataNoVideoButton, &vault.regOpenButton,
                                 &vault.singleRegOpenNowGemsButton, &vault.regBuyPinataButton, &vault.regPinataFreeButton})
        (*b)->gameObject().SetActive(false);
    pair->SetActive(false);

    GameObject* game = minigame.Panel.Get();
    minigame.pinata = &Picture("Pinata", game, {540.0f, 1200.0f}, {400.0f, 500.0f})->gameObject();
    minigame.bat = &Picture("Bat", game, {800.0f, 1000.0f}, {200.0f, 400.0f})->gameObject();
    minigame.bashButton = MakeButton("BashButton", game, {540.0f, 400.0f}, {400.0f, 200.0f});
    GameObject* cards = Box("Cards", game, {540.0f, 1000.0f}, {960.0f, 500.0f});
    minigame.cards = cards;
    const char* cardNames[] = {"Card1", "Card2", "Card3"};
    for (int i = 0; i < 3; ++i) {
        GameObject* card = &Picture(cardNames[i], cards, {240.0f + 300.0f * static_cast<float>(i), 1000.0f}, {260.0f, 380.0f})->gameObject();
        minigame.cardEvent[static_cast<std::size_t>(i)] = MakeLabel("CardEvent", card, {240.0f + 300.0f * static_cast<float>(i), 900.0f}, {260.0f, 80.0f});
    }
    // The tap area covers the cards; the buttons sit below it.
    Button* openCards = MakeButton("OpenCardsButton", game, {540.0f, 1000.0f}, {960.0f, 600.0f});
    openCards->gameObject().GetComponent<Image>()->color = Color::clear();
    minigame.openCardsButton = openCards;
    minigame.x2Button = MakeButton("X2Button", game, {540.0f, 560.0f});
    minigame.closeButton = MakeButton("CloseButton", game, {540.0f, 400.0f});
    minigame.tap1Text = Text("Tap1Text", game, {540.0f, 1600.0f}, "Tap to open");
    minigame.tap2Text = Text("Tap2Text", game, {540.0f, 250.0f}, "Tap to continue");
    minigame.youWonText = Text("YouWonText", game, {540.0f, 1600.0f}, "You won");
    minigame.doublePrizesText = Text("DoublePrizesText", game, {540.0f, 1700.0f}, "Double prizes");
    cards->SetActive(false);
}
