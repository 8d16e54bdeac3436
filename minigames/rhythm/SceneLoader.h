#pragma once
#include "engine/Component.h"

// Loads a scene of the build by its index, alone: the loaded scenes are replaced. The index is the
// scene's SceneEnums value; one outside them logs a warning and loads nothing.
class SceneLoader : public Component {
public:
    int m_SceneBuildIndex = 0;

    void LoadScene();
    void LoadScene(int buildIndex);
};
