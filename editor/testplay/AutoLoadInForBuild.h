#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/TestResets.h"
#include "core/records/enCellSubTheme.h"

// The editor scene's object in a build that opens straight into test play: when the scene starts it
// makes `theme` the starting theme and hands the editor's level over to "TestingEnvironment",
// saving nothing and leaving the current sub-theme as it is (the segment chooser forces the theme).
// A hand-over the runner refuses keeps the editor open with the reason. Main thread.
class AutoLoadInForBuild : public Component {
public:
    enCellSubTheme theme = enCellSubTheme::City1;

    // Set by the command line: the next "Editor" scene gets this object once, with that theme.
    static inline std::optional<enCellSubTheme> requestedTheme;

protected:
    void Start() override;

private:
    Routine HandOver();
};

HOPLARK_TEST_RESET(Game, AutoLoadInForBuild, [] { AutoLoadInForBuild::requestedTheme.reset(); });
