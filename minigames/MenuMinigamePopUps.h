#pragma once
#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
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
    Ref<Button> closeButton;
    Ref<Button> tryNowButton;
    MinigameType currentType = MinigameType::Photobooth;

    void Show() override;
    void OnBackButtonPressed() override;
    void TryNowOnClick();

protected:
    void Start() override;
};
