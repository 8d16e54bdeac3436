#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"

class RectTransform;
class Scrollbar;

// A scroll view: the content rectangle moves inside the viewport by drag and by velocity.
// The content is expected to be a child of the viewport without scale, so content movement and
// viewport units are the same. Late in every frame (LateUpdate, unscaled time) a content that is not
// dragged keeps moving with its velocity, which decays by decelerationRate per second with inertia;
// Elastic content springs back inside the bounds in about `elasticity` seconds, Clamped content is held
// there. While dragged, the velocity follows the drag. onValueChanged is raised whenever the content
// moved, with the normalised position.
class ScrollRect : public Component {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // own rectangle when null
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity factor left after one second
    float scrollSensitivity = 1.0f;
    Vector2 velocity;  // content units per second
    Signal<Vector2> onValueChanged;

    bool dragging() const { return isDragging; }

    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);
    Scrollbar* horizontalScrollbar() const { return hBar; }
    Scrollbar* verticalScrollbar() const { return vBar; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end, per axis.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Pointer drag, positions in world units (screen pixels of a root canvas at scale 1).
    void OnBeginDrag(Vector2 pointer);
    void OnDrag(Vector2 pointer);
    void OnEndDrag();
    // Mouse wheel or similar: moves the content by delta × scrollSensitivity.
    void OnScroll(Vector2 delta);
    void StopMovement() { velocity = {}; }

    // The content's bounds and the view's, in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 p);
    // How far the content must move to sit inside the bounds, after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalized(float value, int axis);
    float Normalized(int axis) const;
    void UpdateScrollbars();

    bool isDragging = false;
    Vector2 pointerStart;
    Vector2 contentStart;
    std::optional<Vector2> previousPosition;
    Scrollbar* hBar = nullptr;
    Scrollbar* vBar = nullptr;
};
