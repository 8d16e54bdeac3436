#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class stCell;

// The test-play run controller; exists only in the test-play scene. Main thread.
class REcsDashmere : public Component {
public:
    static inline Ref<REcsDashmere> Instance;

    REcsDashmere() { Instance = this; }
    ~REcsDashmere() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // The live cells in course order.
    std::vector<const stCell*> cells;

    // The run-information panel the I key shows and hides.
    Ref<GameObject> runInfoPanel;

    // The designer's keys while a test run plays (paused or not); the caller checks the state.
    // [ and ] held lower and raise the testing speed by 0.2 a second within MinSpeed..MaxSpeed; a
    // released digit sets a preset, unclamped (0 stops the pet, 7 is 10 x MinSpeed); I toggles the
    // run information; LeftShift with P goes back to the editor.
    void ReadTestingKeys(float deltaTime);
    // Clears the testing flag and loads "Editor" alone.
    static void GoBackToLevelEditor();

    // Index of the cell in the live cells, -1 when absent.
    int GetIndexOfCell(const stCell* cell) const;
    // Plays the dog-show cinematic and calls the action at its end.
    void PlayGallowinCinematic(std::function<void()> finishAction) {
        if (finishAction) finishAction();
    }
};
