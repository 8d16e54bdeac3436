#pragma once

// A treatment minigame of the first-aid cabinet.
class TemperatureMinigame {
public:
    virtual ~TemperatureMinigame() = default;
    virtual void Initialise() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void ShowHelp() {}
};
