#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "frontend/MenuTopBarNew.h"

// Base of every screen and pop-up of the menu stack in "Main". The manager (NMenuManager) drives it
// through the five virtual operations; the menu is visible exactly while Panel is active. Scene data
// fills the public fields when "Main" is built. Main thread.
class IMenu : public Component {
public:
    // While shown, the banner advert sits at the top; also tells the notification banner.
    bool displayBannerTop = false;
    bool showBanner = false;
    // The music low-pass filter is on while this menu is shown (applied by the manager).
    bool RequiresAudioFilter = false;
    bool ShouldPlayMusic = true;
    // Seconds that subclasses use for their slide tweens.
    float TweenPositionTime = 0.4f;
    Ref<GameObject> Panel;
    // Shown and hidden together with Panel; may be empty.
    Ref<GameObject> Panel2;
    // The wait subclasses yield on after starting a tween (0.4 s of game time, not TweenPositionTime).
    const Seconds waitForTweenTime{0.4f};
    int stateOfTopBar = MenuTopBarNew::ShouldHide;

    // Slide distances in canvas units.
    static constexpr Vector3 LeftHighScoreOffset{-100.0f, 0.0f, 0.0f};
    static constexpr Vector3 RightOffset{400.0f, 0.0f, 0.0f};
    static constexpr Vector3 LeftOffset{-400.0f, 0.0f, 0.0f};
    static constexpr Vector3 UpOffset{0.0f, 400.0f, 0.0f};
    static constexpr Vector3 DownOffset{0.0f, -400.0f, 0.0f};

    // Releases the navigation latch, shows the panels, picks the camera, applies the top bar and the
    // banner rule and switches the event system on.
    virtual void Show();
    // Once per frame while this menu is on top; deltaTime in seconds of game time.
    virtual void OnUpdate(float deltaTime);
    virtual void ResetTopBar();
    virtual void Hide();
    // Pops the stack showing the next menu, then the back sound.
    virtual void OnBackButtonPressed();

    // Panel's own active flag, not its visibility in the hierarchy.
    bool IsPanelShowing() const;
    void ShowBannerIfShould();

    // The name the transcript and `expect menu` use: the menu object's name.
    const std::string& MenuName() const;
};
