#pragma once

// A treatment minigame of the first-aid cabinet.
class EyeInfectionMinigame {
public:
    virtual ~EyeInfectionMinigame() = default;
    virtual void Initialise() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void ShowHelp() {}
};
