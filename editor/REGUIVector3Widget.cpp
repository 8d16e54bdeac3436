/*
 * Ties three number boxes to one vector in both directions: drawing copies each committed value
 * into the vector and reports it, while the setter stores a vector and pushes it into the boxes
 * without a notice.
 */
#include "editor/REGUIVector3Widget.h"

#include <cmath>

#include "engine/ImmediateGui.h"

REGUIVector3Widget::REGUIVector3Widget() = default;

void REGUIVector3Widget::OnDraw(ImmediateGui& gui) {
    gui.BeginHorizontal();
    float* components[3] = {&m_Position.x, &m_Position.y, &m_Position.z};
    REGUIFloatWidget* boxes[3] = {&xWidget, &yWidget, &zWidget};
    for (int i = 0; i < 3; ++i) {
        float drawn = boxes[i]->OnDraw(gui);
        if (drawn != *components[i]) {
            *components[i] = drawn;
            SendOnPositionChanged(m_Position);
        }
    }
    gui.EndHorizontal();
}

void REGUIVector3Widget::Position(Vector3 position) {
    float dx = position.x - m_Position.x;
    float dy = position.y - m_Position.y;
    float dz = position.z - m_Position.z;
    // Such a small move leaves the boxes' text alone, so setting the same position again does not
    // reset what is being typed.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < 0.00001f) {
        return;
    }
    m_Position = position;
    UpdateStrings();
}

void REGUIVector3Widget::UpdateStrings() {
    xWidget.SetValue(m_Position.x);
    yWidget.SetValue(m_Position.y);
    zWidget.SetValue(m_Position.z);
}

void REGUIVector3Widget::SendOnPositionChanged(Vector3 position) {
    if (OnPositionChanged) {
        OnPositionChanged(position);
    }
}
