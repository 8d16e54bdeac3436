/*
 * Ties one pooled card to a sticker of the screen's current list. UpdateCard places the card and
 * remembers its height, UpdateContent sets the picture, and UpdatePosition then moves it from that
 * height. The index is checked at each use, because the list belongs to the screen.
 */
#include "minigames/PhotoboothCard.h"

#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "minigames/MenuPhotobooth.h"

void PhotoboothCard::Start() {
    ICardBase::Start();
    if (Button* button = spawnObject.Get()) button->onClick.Connect([this] { SetItemImage(); });
}

void PhotoboothCard::UpdateCard(Vector2 anchoredPosition, int index) {
    anchoredPosition.x += TempData::halfCanvasWidth;
    // Kept so that each UpdatePosition starts from the same height and the drops never add up.
    restingY = anchoredPosition.y;
    ICardBase::UpdateCard(anchoredPosition, index);
    const MenuPhotobooth* booth = screen.Get();
    if (!booth || Index < 0 || static_cast<std::size_t>(Index) >= booth->currentList.size()) gameObject().SetActive(false);
}

void PhotoboothCard::UpdateContent() {
    const MenuPhotobooth* booth = screen.Get();
    if (!booth || Index < 0 || static_cast<std::size_t>(Index) >= booth->currentList.size()) return;
    if (Image* image = itemImage.Get()) image->sprite = booth->currentList[static_cast<std::size_t>(Index)];
}

void PhotoboothCard::UpdatePosition(float distanceToCentre) {
    if (!CardsRect) return;
    CardsRect->SetAnchoredPosition({CardsRect->anchoredPosition().x, restingY + Sink(distanceToCentre, TempData::canvasWidth)});
}

float PhotoboothCard::Sink(float distanceToCentre, float canvasWidth) {
    // Written as a negated test so that a NaN width is turned away too.
    if (!(canvasWidth > 0.0f)) return 0.0f;
    const float d = distanceToCentre / canvasWidth;
    // At half a canvas width d is 0.5, so the card drops 80 * 0.25 = 20 units, the same on either
    // side.
    return -SinkDepth * d * d;
}

void PhotoboothCard::SetItemImage() {
    MenuPhotobooth* booth = screen.Get();
    if (!booth || Index < 0 || static_cast<std::size_t>(Index) >= booth->currentList.size()) return;
    booth->SetItemImage(booth->currentList[static_cast<std::size_t>(Index)]);
}
