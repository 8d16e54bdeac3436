/*
 * Holds the rect of a list card, moves it and has it redrawn for a new item.
 */
#include "frontend/ICardBase.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void ICardBase::Awake() { CardsRect = gameObject().GetComponent<RectTransform>(); }

void ICardBase::Start() {
    if (CardsRect) AnchorSize = {0.0f, CardsRect->anchorMax.y - CardsRect->anchorMin.y};
}

void ICardBase::UpdateCard(Vector2 anchoredPosition, int index) {
    if (CardsRect) {
        CardsRect->SetAnchoredPosition(anchoredPosition);
        // Index must change before UpdateContent, which draws the item it names.
        Index = index;
        UpdateContent();
    }
    gameObject().SetActive(true);
}
