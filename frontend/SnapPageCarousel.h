#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"

class ScrollRect;

// A horizontal carousel of pages that snaps to one centred page, with one indicator object per page.
// Pages sit side by side in the scroll view's content; going to a page moves the content so that it
// is centred and highlights its indicator. With infinite scrolling the pages wrap around at both ends.
// A finger drags the pages; let go, they snap to the page nearest the centre, or to the next one on
// the side the finger moved to when it moved at least SwipePixels. Main thread.
class SnapPageCarousel : public PointerEventHandler {
public:
    static constexpr float SwipePixels = 80.0f;

    ScrollRect* scrollRect = nullptr;
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<GameObject>> indicators;
    bool infiniteScrolling = true;

    int PageCount() const { return static_cast<int>(pages.size()); }
    int CurrentPage() const { return currentPage; }
    // Centres the page (held to the pages there are); with infinite scrolling a page past either end
    // wraps around.
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(currentPage + 1); }
    void PreviousScreen() { GoToScreen(currentPage - 1); }
    // Takes the page out of the carousel (the object stays where it is, inactive); false when it is
    // not one of the pages.
    bool RemovePage(GameObject* page);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    void Apply();

    int currentPage = 0;
};
