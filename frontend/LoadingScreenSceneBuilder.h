#pragma once

class GameLoadingScreen;
class Scene;

// The scene data of the loading screen: a canvas of its own over every other one (it must work before
// the persistent canvas is switched on), holding the loading panel with its picture and progress bar,
// and the full-screen wipe with the game's logo. None of it takes touches: the screen only covers the
// game while scenes are built. Layout in points of the 1080 x 1920 canvas.
class LoadingScreenSceneBuilder {
public:
    // Over the message box (20), the pop-ups and the top bar.
    static constexpr int SortingOrder = 30;

    static GameLoadingScreen* Build(Scene& scene);
};
