#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/ItemType.h"

class Button;
class Label;

// The shop's row of one consumable bought with coins: a gift box opened at once, a shield or a head
// start kept for later runs. Main thread.
class ShopBoosterPanel : public Component {
public:
    Ref<Label> costTxt;
    Ref<Label> amountTxt;  // may be empty
    Ref<Button> buyBtn;
    ItemType itemType = ItemType::GiftBox;

    // The price, and the count kept for the two kept items.
    void SetType(ItemType type);
    void BuyClick();
    static int Cost(ItemType type);

protected:
    void Start() override;

private:
    bool wired = false;
};
