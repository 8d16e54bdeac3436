#pragma once

// A treatment minigame of the first-aid cabinet.
class FleaMinigame {
public:
    virtual ~FleaMinigame() = default;
    virtual void Initialise() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void ShowHelp() {}
};
