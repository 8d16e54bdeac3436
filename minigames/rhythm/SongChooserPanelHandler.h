#pragma once
#include <string>

#include "engine/Component.h"

class RhythmGameManager;
class SongChooserPanel;

// Keys or a pad drive the open song chooser: the navigation axis steps through the songs (at once,
// then every m_RepeatNavigationInput seconds while held; wrapping round), the play button plays.
class SongChooserPanelHandler : public Component {
public:
    SongChooserPanel* m_SongChooserPanel = nullptr;  // its own object's when not set
    std::string m_PlayButtonName = "Submit";
    std::string m_NavigationAxisName = "Vertical";
    float m_RepeatNavigationInput = 0.5f;  // seconds
    RhythmGameManager* m_RhythmGameManager = nullptr;

    // A frame's navigation with the axis's raw value and the frame's time step.
    virtual void NavigationInputs(float axis, float deltaTime);
    // One step: next (+1) or previous, wrapping round.
    virtual void SelectNextPrevious(bool next);

protected:
    void Start() override;
    void Update() override;

private:
    float m_RepeatInputNavigationTimer = -1.0f;
};
