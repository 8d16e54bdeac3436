#pragma once
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

// The fashion-pack offer: one panel of "Main", shown by the advert controller in place of an
// interstitial and hidden by its close button or by the pack's grant. It is no menu of the menu stack.
// Main thread.
class MenuIAPOffer : public Component {
public:
    // Set while the pop-up exists.
    static inline Ref<MenuIAPOffer> instance;

    Ref<GameObject> panel;
    Ref<Button> closeBtn, getNowBtn;

    MenuIAPOffer() { instance = this; }
    ~MenuIAPOffer() override {
        if (instance.Get() == this) instance.Reset();
    }

    bool IsShowing() const;
    void Show();
    void Hide();

protected:
    // Binds the buttons; the panel is built hidden.
    void Start() override;
};
