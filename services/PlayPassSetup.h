#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/TestResets.h"

// Adapts marked objects of a screen to the pass and subscription state once the pass check has run:
// advert buttons hidden for pass, subscription and PC players, purchase buttons hidden when the store
// sells nothing, the subscriber's badge on the marked pictures. Waits at least one frame after it
// starts. Main thread.
class PlayPassSetup : public Component {
public:
    std::vector<Ref<GameObject>> adButtonObjects;
    std::vector<Ref<GameObject>> iapButtonObjects;
    std::vector<Ref<Image>> playPassImages;
    std::string vipSprite;
    // The pass check has run since the process started.
    static inline bool hasChecked = false;

    bool Adapted() const { return adapted; }

protected:
    void Start() override;
    void Update() override;

private:
    void Adapt();
    int startFrame = -1;
    bool adapted = false;
};
HOPLARK_TEST_RESET(Services, PlayPassSetup, [] { PlayPassSetup::hasChecked = false; });
