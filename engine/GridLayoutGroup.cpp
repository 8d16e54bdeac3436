/*
 * Places a group's children in a grid by setting their anchors, size and position. While enabled,
 * a frame hook calls LayoutNow, which lets any size fitter act, derives columns and rows from the
 * constraint, and turns each child's running index into a cell. Inactive children take no index,
 * so they leave no gap.
 */
#include "engine/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace {
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::ActiveChildCount() const {
    int n = 0;
    for (GameObject* child : gameObject().GetChildren()) {
        if (child->activeSelf() && child->GetComponent<RectTransform>()) ++n;
    }
    return n;
}

int GridLayoutGroup::Columns() const {
    int n = ActiveChildCount();
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(1, constraintCount);
        case Constraint::FixedRowCount: return std::max(1, CeilDiv(n, std::max(1, constraintCount)));
        case Constraint::Flexible: break;
    }
    auto* rt = gameObject().GetComponent<RectTransform>();
    float width = rt ? rt->rect().width : 0.0f;
    // A row of n cells has n - 1 gaps, so one extra spacing lets every column count as cell plus
    // gap: width 320, cell 100 and spacing 10 give 330 / 110 = 3. The small addend keeps rounding
    // from losing a column that fits exactly.
    float inner = width - padding.left - padding.right + spacing.x + 0.001f;
    int fit = static_cast<int>(std::floor(inner / std::max(1e-3f, cellSize.x + spacing.x)));
    return std::max(1, fit);
}

int GridLayoutGroup::Rows() const {
    int n = ActiveChildCount();
    if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
    return std::max(1, CeilDiv(n, Columns()));
}

// When flexible, the width is that of one column, while the height uses the columns the present
// width allows.
Vector2 GridLayoutGroup::MinSize() const {
    int n = ActiveChildCount();
    int cols = constraint == Constraint::Flexible ? 1 : Columns();
    int rows = constraint == Constraint::Flexible ? std::max(1, CeilDiv(n, Columns())) : Rows();
    return {padding.left + padding.right + cellSize.x * cols + spacing.x * (cols - 1),
            padding.top + padding.bottom + cellSize.y * rows + spacing.y * (rows - 1)};
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = ActiveChildCount();
    int cols = Columns();
    // Seven children give ceil(2.65) = 3 columns. Only the width uses this; Rows still follows the
    // present rectangle.
    if (constraint == Constraint::Flexible) cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(n))));
    int rows = Rows();
    return {padding.left + padding.right + cellSize.x * cols + spacing.x * (cols - 1),
            padding.top + padding.bottom + cellSize.y * rows + spacing.y * (rows - 1)};
}

void GridLayoutGroup::LayoutNow() {
    // Has to come first, since flexible Columns reads the width the fitter may change.
    if (auto* fitter = gameObject().GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    int cols = Columns();
    int rows = Rows();
    int index = 0;
    for (GameObject* child : gameObject().GetChildren()) {
        auto* rt = child->GetComponent<RectTransform>();
        if (!child->activeSelf() || !rt) continue;
        // With 3 columns and 2 rows, index 4 lands in column 1, row 1 going across, or column 2,
        // row 0 going down.
        int col = startAxis == Axis::Horizontal ? index % cols : index / rows;
        int row = startAxis == Axis::Horizontal ? index / cols : index % rows;
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) col = cols - 1 - col;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) row = rows - 1 - row;
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {0.0f, 1.0f};
        rt->sizeDelta = cellSize;
        // Column 1 with cell 100 and spacing 10 starts at 110, and a pivot of 0.5 moves x to 160.
        // The y value is negated because rows go down from the top anchor.
        float left = padding.left + col * (cellSize.x + spacing.x);
        float top = padding.top + row * (cellSize.y + spacing.y);
        // Both anchors sit at the group's top-left corner.
        rt->SetAnchoredPosition({left + rt->pivot.x * cellSize.x, -(top + (1.0f - rt->pivot.y) * cellSize.y)});
        ++index;
    }
}

// The hook captures this, so OnDisable drops it. Without an engine no hook is made, and only
// direct calls lay out the group.
void GridLayoutGroup::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        layoutHook.emplace(engine->Phase(FramePhase::AfterLateUpdate), [this] { LayoutNow(); });
    }
}

void GridLayoutGroup::OnDisable() { layoutHook.reset(); }
