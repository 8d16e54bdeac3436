/*
 * Treats currentPage as the one source of truth: GoToScreen and RemovePage settle it, and Apply
 * derives the scroll position and the highlighted indicator from it. A touch begins a drag on
 * press, moves the scroll view while held, and on release is turned back into a page number that
 * goes through GoToScreen.
 */
#include "frontend/SnapPageCarousel.h"

#include <algorithm>
#include <cmath>

#include "engine/ScrollRect.h"

void SnapPageCarousel::GoToScreen(int page) {
    const int count = PageCount();
    // Leaving early keeps the remainder below from dividing by zero and the clamp from getting an
    // upper bound of -1.
    if (count == 0) {
        currentPage = 0;
        return;
    }
    // Adding count handles negative remainders: with 4 pages, -1 becomes 3 and 4 becomes 0.
    if (infiniteScrolling) page = ((page % count) + count) % count;
    currentPage = std::clamp(page, 0, count - 1);
    Apply();
}

bool SnapPageCarousel::RemovePage(GameObject* page) {
    auto it = std::find_if(pages.begin(), pages.end(), [&](const Ref<GameObject>& p) { return p.Get() == page; });
    if (it == pages.end()) return false;
    const auto index = static_cast<std::size_t>(it - pages.begin());
    if (GameObject* go = it->Get()) go->SetActive(false);
    pages.erase(it);
    // The indicator at the same index goes too, so later pages and indicators stay paired; the
    // list may be shorter than the pages.
    if (index < indicators.size()) indicators.erase(indicators.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing the last of three pages while on index 2 moves to index 1; an emptied carousel
    // stays at 0.
    if (currentPage >= PageCount()) currentPage = std::max(0, PageCount() - 1);
    Apply();
    return true;
}

void SnapPageCarousel::OnPointerDown(const PointerEventData& e) {
    if (!scrollRect || PageCount() < 2) return;
    scrollRect->OnBeginDrag(e.position);
}

void SnapPageCarousel::OnDrag(const PointerEventData& e) {
    if (scrollRect && scrollRect->dragging()) scrollRect->OnDrag(e.position);
}

void SnapPageCarousel::OnPointerUp(const PointerEventData& e) {
    if (!scrollRect || !scrollRect->dragging()) return;
    scrollRect->OnEndDrag();
    scrollRect->StopMovement();
    const int count = PageCount();
    // The position runs from 0 to 1 over count - 1 steps: with 4 pages, 0.4 gives 1.2 and so page
    // 1.
    int page = static_cast<int>(std::lround(scrollRect->horizontalNormalizedPosition() * static_cast<float>(count - 1)));
    page = std::clamp(page, 0, count - 1);
    // Content follows the finger: moving left brings the next page in.
    const float moved = e.position.x - e.pressPosition.x;
    // A short flick that rounds back to the current page still turns one page. The result may be
    // -1 or count, which GoToScreen wraps or clamps.
    if (page == currentPage && std::fabs(moved) >= SwipePixels) page += moved < 0.0f ? 1 : -1;
    GoToScreen(page);
}

void SnapPageCarousel::Apply() {
    const int count = PageCount();
    for (int i = 0; i < count; ++i) {
        if (GameObject* go = pages[static_cast<std::size_t>(i)].Get()) go->SetActive(true);
    }
    // Indicators stay shown; the centred page's one is the highlighted one (its first child).
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        GameObject* dot = indicators[i].Get();
        if (!dot || dot->ChildCount() == 0) continue;
        dot->GetChild(0)->SetActive(static_cast<int>(i) == currentPage);
    }
    // A single page has no scroll range, and count - 1 would be a zero divisor.
    if (scrollRect && count > 1) scrollRect->SetHorizontalNormalizedPosition(static_cast<float>(currentPage) / static_cast<float>(count - 1));
}
