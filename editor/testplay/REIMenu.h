#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

class REMenuTopBar;

// Base of the test-play screens on RENMenuManager's stack. The screen shows exactly while Panel is
// active; the component sits on the screen's root, outside Panel, so its routines outlive a hide.
// Scene data fills the fields when the test scene is built. Main thread.
class REIMenu : public Component {
public:
    // Where the title's bottom panel slides out to, from its resting place.
    static constexpr Vector3 DownOffset{0.0f, -110.0f, 1.0f};
    // Seconds of the screens' slides.
    static constexpr float TweenPositionTime = 0.4f;

    Ref<GameObject> Panel;
    // Shown and hidden with Panel; may be empty.
    Ref<GameObject> Panel2;
    Ref<REMenuTopBar> topBar;
    std::string title;
    bool showTopBar = false;
    bool showBarBackPanel = true;
    // The music plays while this screen is on top.
    bool ShouldPlayMusic = true;

    virtual void Show();
    virtual void ResetTopBar();
    virtual void EventClick();
    virtual void GemClick();
    virtual void CloseClick() {}
    virtual void Hide();
    // Pops the stack, showing the screen below.
    virtual void OnBackButtonPressed();
    virtual void StartCameraTransition() {}

    // Panel's own active flag.
    bool IsPanelShowing() const;
    // The screen object's name, as the script hooks show it.
    const std::string& MenuName() const;
};
