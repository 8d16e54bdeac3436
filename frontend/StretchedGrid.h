#pragma once
#include "engine/Component.h"

class ContentSizeFitter;
class GridLayoutGroup;
class RectTransform;

// A grid whose cells follow the size of another rectangle on the axes asked for, else keep the stored
// cell size; its fitter is held at the minimum size.
class StretchedGrid : public Component {
public:
    ContentSizeFitter* fitter = nullptr;  // its own when unset
    GridLayoutGroup* gridLayout = nullptr;  // its own when unset
    RectTransform* stretchContent = nullptr;
    bool stretchHeight = false;
    float height = 100.0f;
    bool stretchWidth = false;
    float width = 100.0f;

    void UpdateCells();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Stands for the interface event pass: cells are refreshed when the wanted size changed.
    void LateUpdate() override;

private:
    void ReadSizes();
};
