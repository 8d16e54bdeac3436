#pragma once
#include <memory>
#include <string>

#include "core/SceneEnums.h"
#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"

class GameObject;
class Image;

// The one way the game changes scenes after start-up. Lives in "PersistentManagers" and keeps exactly
// one game scene loaded over it: a change empties the asset pool, unloads the scene it loaded last and
// loads the next one additively, so "Main" is built anew on every return. While a scene loads the
// loading panel covers the game. It also owns the logo wipe of the run's own loading sequences.
// Main thread only; the scene operations are polled once per frame in Update.
class GameLoadingScreen : public Component {
public:
    static inline Ref<GameLoadingScreen> instance;

    static inline std::shared_ptr<AsyncOperation> currentLoadingOperation;
    static inline std::shared_ptr<AsyncOperation> currentUnloadingOperation;
    // The load that produced the scene now shown; null until a load has finished.
    static inline std::shared_ptr<AsyncOperation> previousLoadingOperation;
    static inline bool isUnloading = false;
    static inline bool isLoading = false;
    // The scene most recently asked for.
    static inline SceneEnums loadedScene = SceneEnums::PersistentManagers;
    // Sprite id shown on the loading panel; the event manager sets the current event's splash.
    static inline std::string loadingImage;

    // Scene references, set by the scene builder.
    Ref<GameObject> panel;
    // The progress bar: a filled image, 0 to 1.
    Ref<Image> loadingBarFill;
    // The loading panel's picture.
    Ref<Image> perScreenImage;
    // The wipe: a full-screen filled image, 0 (open) to 1 (covering the screen).
    Ref<Image> fauxLoadingPanel;
    // Shown over the wipe; its local scale animates.
    Ref<Image> logo;

    float LoadingBarValue() const;

    // Leaves the current game scene and loads the named one. A request while a change is under way
    // is ignored (logged): the scene being loaded would otherwise be left without an unload.
    static void LoadNewScene(SceneEnums sceneName);
    // A scene change is under way (the loading panel is shown).
    static bool IsPanelActive();

    // Seconds over TempData::deltaTime. With reset the wipe covers the screen from the first frame;
    // without it the cover grows with the logo. The wipe image stays shown at the end.
    Routine ScreenWipeIn(float timeAllowed, bool reset);
    // The logo swells for half the time, then shrinks while the wipe opens; the wipe image is hidden
    // at the end.
    Routine ScreenWipeOut(float timeAllowed);

    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BeginChange(SceneEnums sceneName);
    void FinishLoad();
    void SetLogoScale(Vector3 scale);
    void SetBar(float value);
    void SetWipeFill(float value);
    Vector3 LogoScale() const;
    void SetPanelShown(bool shown);
};
HOPLARK_TEST_RESET(Game, GameLoadingScreen, &GameLoadingScreen::ResetForTests);
