#pragma once

// A treatment minigame of the first-aid cabinet.
class FluMinigame {
public:
    virtual ~FluMinigame() = default;
    virtual void Initialise() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void ShowHelp() {}
};
