#pragma once
#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "frontend/IMenu.h"

class Button;
class GameObject;
class Label;

// The settings screen: music and sound switches, the consent form, the terms and privacy pages,
// restoring purchases, the games service's sign-in (or, signed in, its achievements and leaderboards),
// the version line and a status line of pass, age, consent and adverts. Its controls grow in one after
// another when it opens and shrink away in reverse when it closes; the back key waits meanwhile, and
// during a sign-in. Main thread.
class MenuOptions : public IMenu {
public:
    static constexpr const char* TermsAddress = "https://www.hoplark.games/terms-of-service";
    static constexpr const char* PrivacyAddress = "https://www.hoplark.games/privacy-policy";
    static constexpr const char* ProductLabel = "Hoplark v";
    // Seconds: the pause before the first grow and after the last shrink, and between two steps.
    static constexpr float EdgeWait = 0.1f;
    static constexpr float StepWait = 0.01f;

    bool animating = false;
    Ref<Button> termsButton, privacyButton, musicButton, sfxButton, updateConsentButton, restoreBtn, signInBtn,
        achievementsBtn, leaderboardBtn, fpsButton;
    Ref<Label> consentText, versionText, musicText, sfxText;
    // Index 0 the on side, 1 the off side.
    std::array<Ref<GameObject>, 2> onOffMusic, onOffSFX;
    std::array<Ref<Label>, 2> onOffTextMusic, onOffTextSFX;

    // The version line's platform suffix from the store switch.
    static std::string VersionPlatform();
    // "PpOrSub (…)  Age (…)  Consent (…)  ShowAds (…)  AdStatus (…)".
    static std::string StatusLine();

    // Binds the buttons; the scene calls it once the fields are set. Also puts the main music at full volume.
    void BindButtons();
    void Show() override;
    void OnBackButtonPressed() override;

    void TermsClick();
    void PrivacyClick();
    void MusicOnToggle();
    void SFXOnToggle();
    void RestoreClick();
    void SignInOnClick();
    void OnClickFPS();

private:
    Routine AnimatedShow();
    Routine AnimatedHide();
    Routine GrowShrink(bool grow, Ref<GameObject> object);
    void Grow(bool grow, GameObject* object);
    void DrawSwitches();
};
