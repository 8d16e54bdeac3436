#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"

// Lays the active children with a RectTransform out in cells of cellSize, in sibling order, from the
// start corner along the start axis. Children get top-left anchors and the cell size. The layout runs
// once per frame after LateUpdate (FramePhase::AfterLateUpdate), after a ContentSizeFitter on the
// same object has sized the group; LayoutNow runs it at once.
class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void LayoutNow();
    // Columns and rows for the active children with the current rectangle.
    int Columns() const;
    int Rows() const;
    // Sizes the layout needs: the minimum, and the preferred one (a square-ish grid when flexible).
    Vector2 MinSize() const;
    Vector2 PreferredSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int ActiveChildCount() const;
    std::optional<ScopedConnection<>> layoutHook;
};
