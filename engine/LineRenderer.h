#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

// A line through a list of points, world or local to the object. Headless nothing is drawn; the
// desktop front end reads the points.
class LineRenderer : public Component {
public:
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(points.size()); }
    // Grows or shrinks the list; new points start at the origin.
    void SetPositionCount(int count) { points.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
    // An index outside the list is ignored.
    void SetPosition(int index, Vector3 position) {
        if (index >= 0 && index < positionCount()) points[static_cast<std::size_t>(index)] = position;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? points[static_cast<std::size_t>(index)] : Vector3::zero();
    }

private:
    std::vector<Vector3> points;
};
