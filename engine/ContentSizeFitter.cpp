/*
 * Replaces each constrained axis of the rectangle with the grid's minimum or preferred size.
 * Nothing changes if the object lacks a RectTransform or a GridLayoutGroup.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"

void ContentSizeFitter::Fit() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    auto* grid = gameObject().GetComponent<GridLayoutGroup>();
    if (!rt || !grid) return;
    // Starting from the present size leaves an Unconstrained axis as it was.
    Vector2 size = rt->size();
    Vector2 min = grid->MinSize();
    Vector2 preferred = grid->PreferredSize();
    if (horizontalFit == FitMode::MinSize) size.x = min.x;
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    if (verticalFit == FitMode::MinSize) size.y = min.y;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
    rt->SetSize(size);
}
