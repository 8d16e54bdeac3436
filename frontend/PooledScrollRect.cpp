/*
 * Shows a window of consecutive item indexes through a fixed pool of cards. A reset scans for the
 * first visible item, lays the pool out from there and switches off what does not fit. After that,
 * each Update derives the direction from the scroll position, CheckCards retires cards that left
 * the view, and SpawnNewCard puts them on the next items at the other end. The two end indexes
 * must match the active cards, because new items are chosen from them alone.
 */
#include "frontend/PooledScrollRect.h"

#include <algorithm>

#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "frontend/ICardBase.h"
#include "frontend/ScrollRectExtentions.h"

namespace {
constexpr int kMaxSpawnsPerFrame = 10;
}  // namespace

void PooledScrollRect::Awake() { thisRect = gameObject().GetComponent<RectTransform>(); }

void PooledScrollRect::Start() {
    // The visibility rectangle must exist before Initialize, which ends by testing cards against
    // it.
    SetUpRects();
    Initialize();
}

void PooledScrollRect::ManualStart() {
    SetUpRects();
    Initialize();
}

void PooledScrollRect::SetUpRects() {
    if (!thisRect) return;
    anchorSize = thisRect->anchorMax - thisRect->anchorMin;
    viewportSize = thisRect->size();
    Rect r = thisRect->rect();
    if (IsVertical()) {
        // Only the scroll axis is widened. With a bottom edge of -300, a height of 600 and offsets
        // of 100 and 50, the rectangle runs from -400 to 350.
        checkRect = {r.x, r.yMin() - viewportSpaceOffset.x, r.width,
                     r.height + viewportSpaceOffset.x + viewportSpaceOffset.y};
    } else {
        checkRect = {r.xMin() - viewportSpaceOffset.x, r.y, r.width + viewportSpaceOffset.x + viewportSpaceOffset.y,
                     r.height};
    }
}

bool PooledScrollRect::IsVertical() const { return scrollRect && scrollRect->vertical; }

int PooledScrollRect::ItemCount() const { return IsVertical() ? cardGridSize.y : cardGridSize.x; }

Vector2 PooledScrollRect::CardSize() const {
    // The first card stands for the whole pool, so item spacing is right only while the cards
    // share one size; without a usable card the size is zero.
    if (cards.empty() || !cards.front() || !cards.front()->CardsRect) return {};
    return cards.front()->CardsRect->size();
}

Vector2 PooledScrollRect::ContentSize() const {
    return scrollRect && scrollRect->content ? scrollRect->content->size() : Vector2{};
}

// Items lie one card plus padding apart: with a height of 100 and padding of 20, item 3 sits at
// 360, or at -360 in a negative list.
Vector2 PooledScrollRect::ItemPosition(int index, bool vertical) const {
    float s = isNegative ? -1.0f : 1.0f;
    Vector2 size = CardSize();
    if (vertical) return {0.0f, (size.y + padding.y) * s * static_cast<float>(index)};
    return {(size.x + padding.x) * s * static_cast<float>(index), 0.0f};
}

void PooledScrollRect::SetContentSize() {
    if (!scrollRect || !scrollRect->content) return;
    RectTransform* content = scrollRect->content;
    Vector2 size = content->size();
    Vector2 card = CardSize();
    int n = ItemCount();
    if (IsVertical()) {
        // The length spans the first item's origin to the last one's, plus half a canvas: 10 items
        // at a spacing of 120 give 1080 plus that half.
        size.y = (card.y + padding.y) * static_cast<float>(n - 1) + TempData::halfCanvasHeight;
    } else {
        size.x = (card.x + padding.x) * static_cast<float>(n - 1) + TempData::halfCanvasWidth;
    }
    content->SetSize(size);
}

void PooledScrollRect::Initialize() {
    SetContentSize();
    bool vertical = IsVertical();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i]->UpdateCard(ItemPosition(static_cast<int>(i), vertical), static_cast<int>(i));
    }
    int last = static_cast<int>(cards.size()) - 1;
    if (isNegative) {
        topCardIndex = 0;
        bottomCardIndex = last;
    } else {
        topCardIndex = last;
        bottomCardIndex = 0;
    }
    HasInitalized = true;
    // This lays the cards out again from the scroll position and sets both end indexes anew, so
    // the values above do not last.
    ResetScrollPosition();
}

void PooledScrollRect::ResetScrollPosition() {
    if (scrollRect) {
        float value = isNegative ? 1.0f : 0.0f;
        if (Scrollbar* bar = scrollRect->verticalScrollbar()) {
            bar->SetValue(value);
            // Up and Left make CheckCards lower the high end, which is where the surplus cards lie
            // after PopulateWithCards.
            direction = SwipeDirection::Up;
        }
        if (Scrollbar* bar = scrollRect->horizontalScrollbar()) {
            bar->SetValue(value);
            direction = SwipeDirection::Left;
        }
    }
    ResetScroll();
}

void PooledScrollRect::ResetScroll() {
    for (ICardBase* card : cards) card->gameObject().SetActive(false);
    SetContentSize();
    topCardIndex = bottomCardIndex = 0;
    if (scrollRect) {
        scrollRect->SetNormalizedPosition({0.0f, 0.0f});
        lastScrollPos = scrollRect->normalizedPosition();
    }
    PopulateWithCards();
}

void PooledScrollRect::PopulateWithCards() {
    for (ICardBase* card : cards) card->gameObject().SetActive(false);
    topCardIndex = bottomCardIndex = 0;
    bool vertical = IsVertical();
    if (scrollRect) {
        if (vertical) {
            scrollRect->SetVerticalNormalizedPosition(0.0f);
        } else {
            scrollRect->SetHorizontalNormalizedPosition(0.5f);  // a horizontal list starts centred
        }
    }
    if (cards.empty()) return;
    int n = ItemCount();
    int pool = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        // Card 0 is the probe: it is moved from item to item until one falls inside the view.
        cards[0]->UpdateCard(ItemPosition(i, vertical), i);
        if (!IsCardVisible(cards[0])) continue;
        for (int k = 1; k < pool && i + k < n; ++k) cards[static_cast<std::size_t>(k)]->UpdateCard(ItemPosition(i + k, vertical), i + k);
        LowEnd() = i;
        // The window cannot pass the last item: with a pool of 5, 10 items and item 2 visible
        // first, it is 2 to 6, and with 4 items from 0 it ends at 3.
        HighEnd() = std::min(i + pool - 1, n - 1);
        // Cards laid out beyond the view are switched off here; if two of the window 2 to 6 do not
        // fit, it shrinks to 2 to 4.
        CheckCards();
        return;
    }
    // No item makes card 0 visible: it stays on the last item and the next frame's check turns it off.
}

void PooledScrollRect::Update() {
    if (!scrollRect) return;
    Vector2 p = scrollRect->normalizedPosition();
    if (scrollRect->vertical) {
        // Down and Right stand for moving towards higher item indexes, whatever way the list runs,
        // so a negative list swaps the two results.
        if (p.y > lastScrollPos.y) {
            direction = isNegative ? SwipeDirection::Up : SwipeDirection::Down;
        } else {
            direction = isNegative ? SwipeDirection::Down : SwipeDirection::Up;
        }
    } else if (scrollRect->horizontal) {
        if (p.x > lastScrollPos.x) {
            direction = isNegative ? SwipeDirection::Left : SwipeDirection::Right;
        } else {
            direction = isNegative ? SwipeDirection::Right : SwipeDirection::Left;
        }
    } else {
        return;
    }
    // Runs before spawning, so that cards leaving the view are free for reuse in the same frame.
    CheckCards();
    // The last position is kept until the move reaches about 0.00001, so slow movements add up
    // instead of being lost.
    if ((p - lastScrollPos).SqrMagnitude() >= 1e-10f) {
        SpawnNewCard();
        lastScrollPos = p;
    }
}

void PooledScrollRect::CheckCards() {
    int n = ItemCount();
    for (ICardBase* card : cards) {
        if (!card->gameObject().activeSelf()) continue;
        if (!IsCardVisible(card) || card->Index >= n) {
            card->gameObject().SetActive(false);
            // Moving towards higher items pushes cards out at the low end, and the other way
            // round, so the direction tells which end shrinks.
            if (TowardsHigher()) {
                LowEnd() += 1;
            } else {
                HighEnd() -= 1;
            }
        }
        Rect r = ScrollRectExtentions::RectRelativeTo(card->CardsRect, thisRect ? &thisRect->transform() : nullptr);
        card->UpdatePosition(r.center().x);
    }
}

void PooledScrollRect::SpawnNewCard() {
    // Each pass adds one item next to the window, so a fast scroll can fill several places in one
    // frame, up to the limit.
    for (int attempt = 0; attempt < kMaxSpawnsPerFrame; ++attempt) {
        int target;
        bool vertical = direction == SwipeDirection::Down || direction == SwipeDirection::Up;
        if (TowardsHigher()) {
            int n = direction == SwipeDirection::Down ? cardGridSize.y : cardGridSize.x;
            if (HighEnd() >= n - 1) return;
            target = HighEnd() + 1;
        } else {
            if (LowEnd() <= 0) return;
            target = LowEnd() - 1;
        }
        ICardBase* card = GetAvaliableCard();
        if (!card) return;
        card->UpdateCard(ItemPosition(target, vertical), target);
        // The first item that falls outside ends the filling. The end index moves only after this
        // test, so it does not count a card that is not shown.
        if (!IsCardVisible(card)) {
            card->gameObject().SetActive(false);
            return;
        }
        if (TowardsHigher()) {
            HighEnd() += 1;
        } else {
            LowEnd() -= 1;
        }
    }
}

void PooledScrollRect::ManualUpdateOveride() {
    for (ICardBase* card : cards) {
        if (card->gameObject().activeSelf()) card->UpdateContent();
    }
}

ICardBase* PooledScrollRect::GetCardAtIndex(int index) const {
    for (ICardBase* card : cards) {
        if (card->Index == index) return card;
    }
    return nullptr;
}

ICardBase* PooledScrollRect::GetAvaliableCard() const {
    for (ICardBase* card : cards) {
        if (!card->gameObject().activeSelf()) return card;
    }
    return nullptr;
}

bool PooledScrollRect::IsCardVisible(const ICardBase* card) const {
    // Without an own rectangle there is nothing to test against, so every card counts as visible.
    if (!thisRect) return true;
    Rect r = ScrollRectExtentions::RectRelativeTo(card->CardsRect, &thisRect->transform());
    bool outside = r.xMax() < checkRect.xMin() || r.xMin() > checkRect.xMax() || r.yMax() < checkRect.yMin() ||
                   r.yMin() > checkRect.yMax();
    return !outside;
}

void PooledScrollRect::ForceContextToZero() {
    if (scrollRect && scrollRect->content) scrollRect->content->SetAnchoredPosition({0.0f, 0.0f});
}
