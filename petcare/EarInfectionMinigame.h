#pragma once

// A treatment minigame of the first-aid cabinet.
class EarInfectionMinigame {
public:
    virtual ~EarInfectionMinigame() = default;
    virtual void Initialise() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void ShowHelp() {}
};
