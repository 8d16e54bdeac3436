#pragma once

// A treatment minigame of the first-aid cabinet.
class ToothBrushingMinigame {
public:
    virtual ~ToothBrushingMinigame() = default;
    virtual void Initialise() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void ShowHelp() {}
};
