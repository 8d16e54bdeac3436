/*
 * Keeps a row of pages endless by reordering the grid's children instead of moving far. Start
 * finds the grid and its resting position, swipes only give the scroll view a velocity, and
 * LateUpdate turns the resulting travel into a page rotation.
 */
#include "frontend/ScrollLoop.h"

#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "frontend/CustomScrollRect.h"

void ScrollLoop::Start() {
    if (!gridLayout) return;
    gridTransform = &gridLayout->transform();
    gridRectTransform = gridLayout->gameObject().GetComponent<RectTransform>();
    if (!gridRectTransform) return;
    origPos = {-gridLayout->cellSize.x, gridRectTransform->anchoredPosition().y};
    gridRectTransform->SetAnchoredPosition(origPos);
}

void ScrollLoop::OnEnable() {
    // The rectangle may still be unset on the first enable, as Start looks it up; later enables
    // return the grid to rest.
    if (gridRectTransform) gridRectTransform->SetAnchoredPosition(origPos);
    if (SelfScroll) StartRoutine(AutoScroll());
}

Routine ScrollLoop::AutoScroll() {
    for (;;) {
        co_await Seconds(10.0f);
        SwipeRight();
    }
}

void ScrollLoop::SwipeLeft() {
    if (scrollRect) scrollRect->Accelerate(adScrollSpeed);
}

void ScrollLoop::SwipeRight() {
    if (scrollRect) scrollRect->Accelerate(-adScrollSpeed);
}

void ScrollLoop::LateUpdate() {
    if (!gridTransform || !gridRectTransform || !gridLayout) return;
    GameObject& grid = gridTransform->gameObject();
    gridCount = static_cast<int>(grid.ChildCount());
    if (gridCount == 0) return;
    GameObject* first = grid.GetChild(0);
    GameObject* last = grid.GetChild(grid.ChildCount() - 1);
    float cell = gridLayout->cellSize.x;
    Vector2 p = gridRectTransform->anchoredPosition();
    bool left = p.x > 0.0f;
    // With 300-wide cells the grid rests at -300; x = 10 rotates left and x = -610 rotates right,
    // while anything from -600 to 0 is left alone.
    bool right = !left && p.x < -2.0f * cell;
    if (!left && !right) return;
    // The grid returns to rest in the same step as a page changes ends, so the two shifts offset
    // each other.
    gridRectTransform->SetAnchoredPosition({-cell, p.y});
    if (left) {
        last->SetSiblingIndex(0);
    } else {
        first->SetSiblingIndex(gridCount);
    }
    if (scrollRect) {
        scrollRect->ForceEndDrag();
        scrollRect->StopVelocity();
    }
    (left ? ScrollLeft : ScrollRight).Raise();
}
