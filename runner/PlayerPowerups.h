#pragma once
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "runner/MagnetController.h"
#include "runner/PowerUpType.h"

class GamePlayer;

// The pet's timed effects: the coin sprint's start and end, the magnet, the shield, the score
// multiplier and the double jump, and the pickups that start them. The timers live in TempData;
// seconds throughout. Main thread.
class PlayerPowerups {
public:
    explicit PlayerPowerups(GamePlayer& player) : player(player) {}

    // The helmet holder on the current pet model; may be missing.
    Ref<MagnetController> magnetController;
    bool canDoubleJump = false;
    // Opacity of the shield effect on the pet.
    float rainbowAlpha = 0.0f;

    // Seconds a power-up of the saved upgrade level lasts; levels outside 0..8 are clamped.
    static float PowerUpLength(int level);
    // The next sprint's coin threshold after one at the given threshold.
    static int NextSprintThreshold(int threshold);

    void Start(MagnetController* controller) {
        magnetController = controller;
        if (controller && controller->IsActive()) controller->HideMagnetHelmet();
        canDoubleJump = false;
    }
    void TransferMagnetController(MagnetController* controller) { magnetController = controller; }
    void UpdatePowerups(float d);
    void StartShield();
    // Takes the pickups of the pet's cell that it touches.
    void UpdatePowerUpCollisions(Vector3 p);
    // Whether the conditions for a coin sprint hold on the pet's cell.
    bool CanStartCoinSprint() const;
    // The analytics event of a treasure-hunt milestone (1, 5, 10, 20 and 50 tokens saved).
    static void CheckForTokenAnalytics();

private:
    void StartCoinSprint();
    void EndCoinSprint();
    // What a touched pickup gives, then the count every pickup adds to the run and the save.
    void ApplyEffect(PowerUpType type);
    void CountPickup();
    GamePlayer& player;
};
