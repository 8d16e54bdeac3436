#pragma once
#include "engine/Color.h"
#include "engine/Input.h"
#include "engine/Signal.h"

#include <mutex>

// The level editor's layout constants and its program-wide settings (in memory only, never
// saved). Sizes are in GUI pixels, speeds in units or degrees per second. Main thread.
struct RESettings {
    static constexpr float HierarchyWidth = 240;
    static constexpr float InspectorWidth = 270;
    static constexpr float InspectorHeight = 800;
    static constexpr float HeirarchyTabSize = 20;
    static constexpr float ToolboxWidth = 100;
    static constexpr float WindowHeaderHeight = 32;
    static constexpr float ExplorerWidth = 270;
    static constexpr float ExplorerHeight = 400;
    static constexpr float DialogWidth = 400;
    static constexpr float DialogHeight = 150;
    static constexpr float CoinDialogWidth = 200;
    static constexpr float CameraHeightDamping = 20;
    static constexpr float CameraDistanceDamping = 20;
    static constexpr float CameraRotationDamping = 20;
    // Per unit of zoom.
    static constexpr float CameraDefaultHeight = 30;
    static constexpr float CameraDefaultDistance = 30;
    static constexpr float CameraRotationSpeed = 140;
    static constexpr float CameraZoomSpeed = 1;
    static constexpr float ObjectMoveSpeedX = 4;
    static constexpr float ObjectMoveSpeedY = 2;
    static constexpr float ObjectMoveSpeedZ = 8;
    static constexpr float ObjectMoveSpeedRot = 50;
    static constexpr float LaneWidth = 1.5f;
    // A segment's triangle measure above these is listed in yellow, then red.
    static constexpr int PolyCountWarning = 25000;
    static constexpr int PolyCountError = 30000;
    // Consecutive tiles summed for a segment's triangle measure.
    static constexpr int NumTilesToCheckForLimits = 6;
    static constexpr float GridStepDefault = 1.5f;
    static constexpr int MaxDebugLogs = 5000;

    // Held while creating an object: the new object is selected.
    static inline KeyCode CreateAndSelectModifier = KeyCode::LeftShift;
    static inline float Gridstep = 1.5f;
    static inline Color GridColor{0.5f, 0.5f, 0.5f, 0.5f};
    static inline Color LineObstaclePositionColor{1.0f, 1.0f, 0.5f, 1.0f};
    static inline Color BoundsColor{0.0f, 1.0f, 0.5f, 1.0f};
    // Coin sets: handle height of curved sets, length, coins per set before a set's own offset.
    static inline float CoinHeightCurve = 0.8f;
    static inline float CoinLength = 8.0f;
    static inline int CoinNumberPerSpawn = 4;
    // Raised after the global coin settings change; every live coin set re-lays its coins.
    // Never destroyed, so that a set outliving the statics at exit can still leave it.
    static Signal<>& OnCoinSettingsChanged() {
        static Signal<>* notice = new Signal<>();
        return *notice;
    }
    // Coin records are also built and dropped on the editor's file worker: every connect,
    // disconnect and raise of the notice holds this lock (recursive: a listener may connect).
    static std::recursive_mutex& CoinSettingsLock() {
        static std::recursive_mutex* lock = new std::recursive_mutex();
        return *lock;
    }

    static void ResetForTests() {
        CreateAndSelectModifier = KeyCode::LeftShift;
        Gridstep = GridStepDefault;
        GridColor = {0.5f, 0.5f, 0.5f, 0.5f};
        LineObstaclePositionColor = {1.0f, 1.0f, 0.5f, 1.0f};
        BoundsColor = {0.0f, 1.0f, 0.5f, 1.0f};
        CoinHeightCurve = 0.8f;
        CoinLength = 8.0f;
        CoinNumberPerSpawn = 4;
    }
};
