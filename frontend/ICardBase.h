#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

class RectTransform;

// A card of a recycling card list (PooledScrollRect): placed by the list, it draws the item of Index.
class ICardBase : public Component {
public:
    RectTransform* CardsRect = nullptr;  // taken when the card is created
    Vector2 AnchorSize;                   // (0, height span of the anchors), taken when the card starts
    int Index = 0;

    // Places the card at the anchored position and draws item index; always activates the card.
    // Subclasses that override it call the base.
    virtual void UpdateCard(Vector2 anchoredPosition, int index);
    virtual void UpdateContent() = 0;
    // The card's horizontal centre in the list's space, every frame the list checks its cards.
    virtual void UpdatePosition(float centreX) = 0;

protected:
    void Awake() override;
    void Start() override;
};
