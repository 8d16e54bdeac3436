#pragma once
#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "frontend/IMenu.h"
#include "minigames/MinigameType.h"

// The house's promotion pop-up: it offers one of the three minigames, drawn with equal chance, and
// its try-now button starts that minigame's house activity. Main thread.
class MenuMinigamePopUps : public IMenu {
public:
    Ref<Image> titleImage;
    Ref<Image> backgroundImage;
    std::array<std::string, MinigameTypeCount> titleSprites{"PromoTitlePhotobooth", "PromoTitleFruit", "PromoTitleDrums"};
    std::array<std::string, MinigameTypeCount> backgroundSprites{"PromoPhotobooth", "PromoFruit", "PromoDrums"};
    // The offered game's name over the title and a line about it over the background (text keys).
    Ref<Label> titleText;
    Ref<Label> descriptionText;
    std::array<std::string, MinigameTypeCount> titleKeys{"MinigamePromoPhotobooth", "MinigamePromoFruit", "MinigamePromoDrums"};
    std::array<std::string, MinigameTypeCount> descriptionKeys{"MinigamePromoPhotoboothLine", "MinigamePromoFruitLine",
                                                               "MinigamePromoDrumsLine"};
    Ref<Button> closeButton;
    Ref<Button> tryNowButton;
    MinigameType currentType = MinigameType::Photobooth;

    void Show() override;
    void OnBackButtonPressed() override;
    void TryNowOnClick();

protected:
    void Start() override;
};
