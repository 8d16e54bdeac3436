#include "editor/testplay/AutoLoadInForBuild.h"

#include "core/GameLoadingScreen.h"
#include "editor/REMain.h"
#include "engine/Log.h"

void AutoLoadInForBuild::Start() {
    REMain::startingTheme = theme;
    StartRoutine(HandOver());
}

Routine AutoLoadInForBuild::HandOver() {
    // The editor opens its level when it starts, which may come after this object's start; the
    // change of scene that brought the editor in must end before the next one is asked for.
    for (int frame = 0; frame < 3 && !REMain::Instance; ++frame) co_await NextFrame();
    while (GameLoadingScreen::isLoading || GameLoadingScreen::isUnloading) co_await NextFrame();
    REMain* editor = REMain::Instance.Get();
    if (!editor) {
        Log::Warning("Test play: no editor in this scene to hand the level over from");
        co_return;
    }
    if (!editor->PrepareHandOver(false)) co_return;
    editor->EnterTestPlay();
}
