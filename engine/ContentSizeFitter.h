#pragma once
#include "engine/Component.h"

// Sizes its object's rectangle to what the layout group on the same object needs. The grid calls Fit
// at the start of its layout pass.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};
