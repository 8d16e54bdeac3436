#pragma once
#include <functional>

#include "editor/REGUIFloatWidget.h"
#include "engine/Vector3.h"

class ImmediateGui;

// Three number boxes X, Y, Z in a row; each box that commits a new value raises one notice
// carrying the position as updated so far.
class REGUIVector3Widget {
public:
    REGUIVector3Widget();

    void OnDraw(ImmediateGui& gui);
    Vector3 Position() const { return m_Position; }
    // Stores a position that differs by more than 0.00001 and shows it in the boxes.
    void Position(Vector3 position);
    void UpdateStrings();
    void SendOnPositionChanged(Vector3 position);

    std::function<void(Vector3)> OnPositionChanged;
    REGUIFloatWidget xWidget{"X", 0.0f};
    REGUIFloatWidget yWidget{"Y", 0.0f};
    REGUIFloatWidget zWidget{"Z", 0.0f};

private:
    Vector3 m_Position;
};
