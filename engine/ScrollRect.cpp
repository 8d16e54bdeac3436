/*
 * Moves a content rectangle inside a viewport and keeps position, velocity and scrollbars in step.
 * Drag and wheel input write the position at once; LateUpdate then applies spring, inertia or
 * clamping, and compares the result with the previous frame to decide whether to update the bars
 * and raise onValueChanged. Bounds are measured afresh from the content's present place on each
 * query, so a planned move is passed to CalculateOffset as a delta from there. OnBeginDrag must
 * come before OnDrag, which does nothing without it.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Time.h"

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// A critically damped spring towards target, reaching it in about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below away from zero when elasticity is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A rational approximation of e^-x, which stays between 0 and 1 for any x from 0 up, so a long
    // frame can't make the spring blow up.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the target, or when current already equals it and output isn't
    // above it; the content then stops exactly there with no speed left.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

// Drag past the bounds moves the content less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return overStretch;
    // Grows ever more slowly and stays below viewSize. With a 550 unit view, a stretch of 100
    // gives (1 - 1 / 1.1) * 550 = 50. The sign follows overStretch.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const { return viewport ? viewport : gameObject().GetComponent<RectTransform>(); }

Vector2 ScrollRect::ContentPosition() const { return content ? content->anchoredPosition() : Vector2{}; }

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!content) return;
    // An axis that is switched off keeps its place here, which covers drag, wheel and LateUpdate.
    // SetNormalized writes to the content directly and isn't held back by these flags.
    if (!horizontal) p.x = content->anchoredPosition().x;
    if (!vertical) p.y = content->anchoredPosition().y;
    content->SetAnchoredPosition(p);
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* view = View();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* view = View();
    if (!content || !view) return {};
    Rect bounds = content->RectIn(view->transform());
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Rect viewRect = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 60 high in a view 100 high with pivot 1 has an excess of 40: y drops by 40 and
        // the height becomes 100, so the top edge stays where it was.
        float excess = Size(viewRect, axis) - Size(bounds, axis);
        if (excess <= 0.0f) continue;
        float pivot = Axis(content->pivot, axis);
        if (axis == 0) {
            bounds.x -= excess * pivot;
            bounds.width += excess;
        } else {
            bounds.y -= excess * pivot;
            bounds.height += excess;
        }
    }
    return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect c = ContentBounds();
    Rect v = ViewBounds();
    if (horizontal) {
        float min = c.xMin() + delta.x, max = c.xMax() + delta.x;
        // ContentBounds is at least as large as the view, so a gap can open at one end only. With
        // the view at 0..100 and the content at 0..300, a delta of 20 puts the left edge at 20 and
        // gives an offset of -20.
        if (min > v.xMin()) {
            offset.x = v.xMin() - min;
        } else if (max < v.xMax()) {
            offset.x = v.xMax() - max;
        }
    }
    if (vertical) {
        float min = c.yMin() + delta.y, max = c.yMax() + delta.y;
        if (max < v.yMax()) {
            offset.y = v.yMax() - max;
        } else if (min > v.yMin()) {
            offset.y = v.yMin() - min;
        }
    }
    return offset;
}

float ScrollRect::Normalized(int axis) const {
    Rect c = ContentBounds();
    Rect v = ViewBounds();
    float hidden = Size(c, axis) - Size(v, axis);
    // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
    if (hidden <= 0.0f) return Min(v, axis) > Min(c, axis) ? 1.0f : 0.0f;
    // View 0..100 and content -50..250 hide 200 units, giving 50 / 200 = 0.25.
    return (Min(v, axis) - Min(c, axis)) / hidden;
}

void ScrollRect::SetNormalized(float value, int axis) {
    if (!content) return;
    Rect c = ContentBounds();
    Rect v = ViewBounds();
    float hidden = Size(c, axis) - Size(v, axis);
    // The inverse of Normalized: 0.25 with 200 hidden units puts the content's low edge 50 below
    // the view's. The value isn't clamped, so one outside 0..1 moves the content past its end.
    float wantedMin = Min(v, axis) - value * hidden;
    float move = wantedMin - Min(c, axis);
    Vector2 p = content->anchoredPosition();
    SetAxis(p, axis, Axis(p, axis) + move);
    // Tiny moves are dropped. A real one also stops the axis, or the old velocity would carry the
    // content away from the place just asked for. onValueChanged is left to LateUpdate, which
    // notices the new position.
    if (std::fabs(move) > 0.01f) {
        content->SetAnchoredPosition(p);
        SetAxis(velocity, axis, 0.0f);
        UpdateScrollbars();
    }
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    hBar = bar;
    Ref<ScrollRect> self(this);
    // The bar may raise this at any later time, so the listener tests self on each call.
    if (bar) bar->onValueChanged.Connect([self](float v) {
        if (self) self->SetNormalized(v, 0);
    });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    vBar = bar;
    Ref<ScrollRect> self(this);
    if (bar) bar->onValueChanged.Connect([self](float v) {
        if (self) self->SetNormalized(v, 1);
    });
}

void ScrollRect::UpdateScrollbars() {
    // Set without notifying: a notification would come back through the bar's listener into
    // SetNormalized and stop the content's velocity.
    if (hBar) hBar->SetValueWithoutNotify(horizontalNormalizedPosition());
    if (vBar) vBar->SetValueWithoutNotify(verticalNormalizedPosition());
}

void ScrollRect::OnBeginDrag(Vector2 pointer) {
    RectTransform* view = View();
    if (!IsActiveAndEnabled() || !content || !view) return;
    // Both start points are kept for the whole drag, the pointer's in the viewport's space so that
    // it compares directly with content movement.
    Vector3 local = view->transform().InverseTransformPoint(pointer);
    pointerStart = {local.x, local.y};
    contentStart = ContentPosition();
    isDragging = true;
}

void ScrollRect::OnDrag(Vector2 pointer) {
    RectTransform* view = View();
    if (!isDragging || !content || !view) return;
    Vector3 local = view->transform().InverseTransformPoint(pointer);
    // Measured from the start of the drag, not from the last event, so rubber resistance doesn't
    // build up from one event to the next.
    Vector2 position = contentStart + (Vector2{local.x, local.y} - pointerStart);
    Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = ViewBounds();
        // The offset has just put the content on its bound; this lets it out again by the damped
        // distance. Dragged 100 past the left bound of a 550 wide view, offset.x is -100 and the
        // content ends 50 past it.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(position);
}

// The velocity is kept, and LateUpdate carries the content on with it if inertia is set.
void ScrollRect::OnEndDrag() { isDragging = false; }

void ScrollRect::OnScroll(Vector2 delta) {
    if (!content) return;
    // No bounds are checked here; unless a drag is under way, LateUpdate brings Elastic or Clamped
    // content back.
    SetContentPosition(ContentPosition() + delta * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!isDragging && dt > 0.0f && (offset.SqrMagnitude() > 0.0f || velocity.SqrMagnitude() > 0.0f)) {
        Vector2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                float speed = Axis(velocity, axis);
                float target = Axis(position, axis) + Axis(offset, axis);
                SetAxis(position, axis, SmoothDamp(Axis(position, axis), target, speed, elasticity, dt));
                // The decay alone would never reach zero, so speeds under 1 unit per second count
                // as stopped.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                SetAxis(velocity, axis, speed);
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // falls to about 367 after half a second, in however many frames.
                float speed = Axis(velocity, axis) * std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                SetAxis(velocity, axis, speed);
                SetAxis(position, axis, Axis(position, axis) + speed * dt);
            } else {
                SetAxis(velocity, axis, 0.0f);
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked against the position about to be set, so the content never shows outside its
            // bounds for a frame; the axis that hit a bound loses its speed.
            Vector2 fix = CalculateOffset(position - ContentPosition());
            position += fix;
            if (fix.x != 0.0f) velocity.x = 0.0f;
            if (fix.y != 0.0f) velocity.y = 0.0f;
        }
        SetContentPosition(position);
    }
    if (isDragging && inertia && dt > 0.0f && previousPosition) {
        // Taken from how far the content really moved, so rubber resistance slows it too. At dt
        // 0.02 a fifth of the difference is blended in, and a finger held still drains the
        // velocity before release.
        Vector2 wanted = (ContentPosition() - *previousPosition) / dt;
        velocity = Vector2::Lerp(velocity, wanted, dt * 10.0f);
    }
    Vector2 now = ContentPosition();
    // Catches movement from any source since the last frame. The first pass only sets the bars, as
    // there is no earlier position to have changed from.
    if (!previousPosition || !(now == *previousPosition)) {
        UpdateScrollbars();
        if (previousPosition) onValueChanged.Raise(normalizedPosition());
    }
    previousPosition = now;
}
