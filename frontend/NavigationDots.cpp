/*
 * Keeps a row of dots in step with a carousel: one dot is taller and shows its inner dot, and the
 * carousel's two scroll signals move that state along the row. The list, the position and the
 * connections are static, so the dots share them and the signal handlers depend on no particular
 * dot. Awake adds a dot to the list and OnDestroy takes it out; in between, Move switches the old
 * dot off and the new one on.
 */
#include "frontend/NavigationDots.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "frontend/ScrollLoop.h"

namespace {
// Drops references whose dot is gone, so that an empty list really means no live dots; Awake and
// OnDestroy both decide on that.
void Prune() {
    std::erase_if(NavigationDots::Dots, [](const Ref<NavigationDots>& d) { return !d; });
}

void CopyRect(const GameObject& from, GameObject& to) {
    if (auto* rt = from.GetComponent<RectTransform>()) {
        auto* copy = to.AddComponent<RectTransform>();
        copy->anchorMin = rt->anchorMin;
        copy->anchorMax = rt->anchorMax;
        copy->pivot = rt->pivot;
        copy->sizeDelta = rt->sizeDelta;
    }
    if (auto* image = from.GetComponent<Image>()) {
        auto* copy = to.AddComponent<Image>();
        copy->sprite = image->sprite;
        copy->color = image->color;
        copy->raycastTarget = image->raycastTarget;
    }
    to.GetTransform().localPosition = from.GetTransform().localPosition;
    to.GetTransform().localScale = from.GetTransform().localScale;
}
}  // namespace

void NavigationDots::Awake() {
    rectTransform = gameObject().GetComponent<RectTransform>();
    // The width must be known before the first ChangeSize below, which writes it back together
    // with the new height.
    if (rectTransform) startSize = rectTransform->sizeDelta;
    startWidth = startSize.x;
    Prune();
    if (!Dots.empty()) {
        if (innerDot) innerDot->SetActive(false);
        ChangeSize(false);
    } else {
        currentPosition = 0;
        // One subscription per carousel, whichever dot made it.
        if (scrollLoop && subscribedLoop.Get() != scrollLoop) {
            // A carousel that is already gone needs no disconnecting; one that still exists would
            // otherwise go on moving the dots.
            if (ScrollLoop* old = subscribedLoop.Get()) {
                old->ScrollLeft.Disconnect(leftConnection);
                old->ScrollRight.Disconnect(rightConnection);
            }
            subscribedLoop = scrollLoop;
            leftConnection = scrollLoop->ScrollLeft.Connect([] { MoveLeft(); });
            rightConnection = scrollLoop->ScrollRight.Connect([] { MoveRight(); });
        }
        ChangeSize(true);
    }
    // Added last, so that the empty test above tells whether this dot is the first.
    Dots.emplace_back(this);
}

void NavigationDots::OnDestroy() {
    auto it = std::find_if(Dots.begin(), Dots.end(), [this](const Ref<NavigationDots>& d) { return d.Get() == this; });
    if (it != Dots.end()) {
        int index = static_cast<int>(it - Dots.begin());
        Dots.erase(it);
        // Entries behind the erased one move down by one, so the index follows its dot: at
        // position 2, erasing entry 0 gives 1.
        if (index < currentPosition) --currentPosition;
    }
    Prune();
    if (Dots.empty()) {
        currentPosition = 0;
        if (ScrollLoop* loop = subscribedLoop.Get()) {
            loop->ScrollLeft.Disconnect(leftConnection);
            loop->ScrollRight.Disconnect(rightConnection);
        }
        subscribedLoop.Reset();
    } else if (currentPosition >= static_cast<int>(Dots.size())) {
        // The index now lies past the end, as when the highlighted dot was the last entry, so the
        // highlight goes to the first dot.
        currentPosition = 0;
        Highlight(0, true);
    }
}

void NavigationDots::ChangeSize(bool active) {
    if (!rectTransform) return;
    rectTransform->sizeDelta = {startWidth, active ? ActiveHeight : InactiveHeight};
}

void NavigationDots::Highlight(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(Dots.size())) return;
    NavigationDots* dot = Dots[static_cast<std::size_t>(index)].Get();
    if (!dot) return;
    if (dot->innerDot) dot->innerDot->SetActive(on);
    dot->ChangeSize(on);
}

void NavigationDots::Move(int step) {
    Prune();
    int n = static_cast<int>(Dots.size());
    if (n == 0) return;
    Highlight(currentPosition, false);
    // The remainder keeps the sign of its left side, so n is added before the second one: with 4
    // dots, a step back from 0 gives -1, then 3.
    currentPosition = ((currentPosition + step) % n + n) % n;
    Highlight(currentPosition, true);
}

void NavigationDots::MoveLeft() { Move(-1); }
void NavigationDots::MoveRight() { Move(1); }

NavigationDots* NavigationDots::Duplicate() const {
    const GameObject& self = gameObject();
    const NavigationDots* source = this;
    GameObject* copy = GameObject::Instantiate(
        Prefab{self.GetName(),
               [source, &self](GameObject& go) {
                   // Awake looks for the rectangle on its own object, so this goes before the dot
                   // component.
                   CopyRect(self, go);
                   auto* dot = go.AddComponent<NavigationDots>();
                   dot->scrollLoop = source->scrollLoop;
                   // An inner dot directly under this object gets its own copy, so that each dot
                   // switches its own centre; one placed elsewhere is shared by pointer.
                   if (source->innerDot && source->innerDot->GetParent() == &self) {
                       GameObject* inner = GameObject::Create(source->innerDot->GetName(), &go);
                       CopyRect(*source->innerDot, *inner);
                       inner->SetActive(source->innerDot->activeSelf());
                       dot->innerDot = inner;
                   } else {
                       dot->innerDot = source->innerDot;
                   }
               }},
        self.GetParent());
    return copy ? copy->GetComponent<NavigationDots>() : nullptr;
}

void NavigationDots::ResetForTests() {
    Dots.clear();
    currentPosition = 0;
    subscribedLoop.Reset();
    leftConnection = rightConnection = 0;
}
