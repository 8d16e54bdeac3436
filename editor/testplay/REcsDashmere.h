#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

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

    // Index of the cell in the live cells, -1 when absent.
    int GetIndexOfCell(const stCell* cell) const;
    // Plays the dog-show cinematic and calls the action at its end.
    void PlayGallowinCinematic(std::function<void()> finishAction) {
        if (finishAction) finishAction();
    }
};
