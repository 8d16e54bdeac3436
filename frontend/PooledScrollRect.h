#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

class Canvas;
class ICardBase;
class RectTransform;
class ScrollRect;

// A long list shown with a small fixed pool of cards: only the cards that fit the (widened) view are
// active, each showing one item index, and cards that leave the view are switched off and reused for
// the items that come into it. A vertical or horizontal list after the scroll view's axis flags
// (vertical wins when both are set). Works in canvas units; main thread only. No card is created or
// destroyed while scrolling, and at most 10 cards are placed per frame.
class PooledScrollRect : public Component {
public:
    enum class SwipeDirection { Up = 0, Down = 1, Right = 2, Left = 3 };
    struct Vector2Int {
        int x = 0;
        int y = 0;
    };

    Canvas* canvas = nullptr;
    RectTransform* thisRect = nullptr;  // own rectangle, taken when the list is created
    ScrollRect* scrollRect = nullptr;
    std::vector<ICardBase*> cards;      // the pool; at least one card
    // The item count: y for a vertical list, x for a horizontal one.
    Vector2Int cardGridSize;
    Vector2 anchorSize;
    Vector2 viewportSize;
    Vector2 lastScrollPos;
    Vector2 padding;
    // Widening of the visibility rectangle on the scroll axis: x below (left), y above (right).
    Vector2 viewportSpaceOffset;
    int topCardIndex = 0;
    int bottomCardIndex = 0;
    SwipeDirection direction = SwipeDirection::Up;
    // Items run downwards (vertical) or leftwards (horizontal) from the content's origin.
    bool isNegative = false;
    bool HasInitalized = false;
    Rect checkRect;

    void Initialize();
    // Owners call it after changing the item count.
    void ResetScrollPosition();
    void ResetScroll();
    void PopulateWithCards();
    // Redraws every active card (an owner's refresh after its data changed).
    void ManualUpdateOveride();
    void ManualStart();
    // The first card whose Index is the item, active or not.
    ICardBase* GetCardAtIndex(int index) const;
    // The first inactive card in pool order.
    ICardBase* GetAvaliableCard() const;
    // Touching edges count as visible.
    bool IsCardVisible(const ICardBase* card) const;
    void ForceContextToZero();

    ScrollRect* GetScrollRect() const { return scrollRect; }
    const std::vector<ICardBase*>& Cards() const { return cards; }
    Vector2 ContentSize() const;
    Vector2 CardSize() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsVertical() const;
    int ItemCount() const;
    Vector2 ItemPosition(int index, bool vertical) const;
    void SetContentSize();
    void CheckCards();
    void SpawnNewCard();
    bool TowardsHigher() const { return direction == SwipeDirection::Down || direction == SwipeDirection::Right; }
    // The window's end holding the lowest item index, and the one holding the highest.
    int& LowEnd() { return isNegative ? topCardIndex : bottomCardIndex; }
    int& HighEnd() { return isNegative ? bottomCardIndex : topCardIndex; }
    void SetUpRects();
};
