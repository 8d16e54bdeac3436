/*
 * Splits the work in two: ReadSizes copies the followed rectangle's size into width and height,
 * and UpdateCells writes them to the grid. Awake and Start do both; after that Update reads each
 * frame and LateUpdate writes only on a difference.
 */
#include "frontend/StretchedGrid.h"

#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"

void StretchedGrid::ReadSizes() {
    if (!stretchContent) return;
    Vector2 size = stretchContent->size();
    if (stretchHeight) height = size.y;
    if (stretchWidth) width = size.x;
}

void StretchedGrid::Awake() {
    ReadSizes();
    UpdateCells();
}

void StretchedGrid::Start() {
    ReadSizes();
    UpdateCells();
}

void StretchedGrid::Update() { ReadSizes(); }

void StretchedGrid::LateUpdate() {
    GridLayoutGroup* grid = gridLayout ? gridLayout : gameObject().GetComponent<GridLayoutGroup>();
    if (grid && (grid->cellSize.x != width || grid->cellSize.y != height)) UpdateCells();
}

void StretchedGrid::UpdateCells() {
    // Without a rectangle to follow, the cell size and the fitter are left as they are; with both
    // stretch flags off the stored size applies.
    if (!stretchContent && (stretchHeight || stretchWidth)) return;
    if (!fitter) fitter = gameObject().GetComponent<ContentSizeFitter>();
    if (!gridLayout) gridLayout = gameObject().GetComponent<GridLayoutGroup>();
    if (gridLayout) gridLayout->cellSize = {width, height};
    if (fitter) {
        fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
        fitter->verticalFit = ContentSizeFitter::FitMode::MinSize;
    }
}
