#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

// The gift box standing in one of the house's rooms (when the remote "SceneGiftBox" is on), with a
// screen button over it: a tap opens the gift boxes, through a rewarded advert unless the player has
// the pass. Main thread.
class GiftBoxInScene : public Component {
public:
    static constexpr int Anchors = 5;

    // Scene data: the anchors in index order (0 and 1 in the living room, 2 and 3 in the bathroom,
    // 4 in the recreation room), the box and the button over it.
    std::vector<Ref<GameObject>> giftboxPositions;
    Ref<GameObject> giftbox;
    Ref<GameObject> giftboxButton;
    Ref<Image> iconImage, iconImage2;
    int currentPos = 0;
    int oldPos = -1;

    // Moves the box to a random anchor.
    void SetGiftBoxPos();
    // Shows the button when the box stands in the house's current room and the tutorials are done, laid
    // over the box as the main camera sees it.
    void SetButtonPosActive();
    void DisableButton();
    void GiftBoxOnPress();

protected:
    void Start() override;

private:
    void PlaceButtonOver(const GameObject* anchor);
};
