/*
 * Steers the pet through the tutorial course by the names of its tiles: the start of a name marks
 * a tutorial tile, its ending tells which gesture is due. UpdateTutorial turns progress on the
 * cell into player.tutorialMult and copies it to TempData::tutorialSpeed, TutorialCheck answers
 * which gestures may pass, and TutorialSwipe empties the tile's name once the gesture is made. The
 * empty name is the release: it matches no test, so the next UpdateTutorial brings the factor back
 * to 1.
 */
#include "runner/PlayerTutorial.h"

#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Transform.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/KVTile.h"
#include "runner/PlayerMovement.h"
#include "runner/stCell.h"
#include "services/FirebaseManager.h"

namespace {
// Ordinal tests: tile names are the level data's own.
bool StartsWith(std::string_view text, std::string_view part) { return text.starts_with(part); }
bool EndsWith(std::string_view text, std::string_view part) { return text.ends_with(part); }

KVTile* TileOf(const std::shared_ptr<stCell>& cell) { return cell ? cell->TileDefinition.get() : nullptr; }

// The view points into the tile's own string, so it is good only while that tile lives and its
// name is unchanged. Without a cell or tile it is empty.
std::string_view NameOf(const std::shared_ptr<stCell>& cell) {
    const KVTile* tile = TileOf(cell);
    return tile ? std::string_view(tile->name) : std::string_view();
}

bool TutorialTile(std::string_view name) { return StartsWith(name, "Tutorial") || StartsWith(name, "Tut"); }

// Landing from the frozen jump: the pet is this close to the third cell.
constexpr float LandAndSlideReach = 42.0f;
// The ramp's take-off point lies this far before the cell's centre.
constexpr float RampReach = 8.0f;
constexpr float HeldTutorialSpeed = 0.3f;
}  // namespace

bool PlayerTutorial::CanCheckTutorialCell() { return !SaveData::CompletedPinataTutorial() && TempData::playerCurrentCell != nullptr; }

float PlayerTutorial::SlowFactor(std::string_view name, float t, float petZ, float cellZ) {
    if (EndsWith(name, "JumpFromRamp")) return petZ > cellZ - RampReach ? 0.0f : -1.0f;
    if (EndsWith(name, "Jump")) return t > 0.42f ? 0.0f : t > 0.35f ? (0.42f - t) * 14.0f : -1.0f;
    if (EndsWith(name, "Slide")) return t > 0.4f ? 0.0f : t > 0.3f ? (0.4f - t) * 10.0f : -1.0f;
    return t > 0.4f ? 0.0f : t > 0.2f ? (0.4f - t) * 5.0f : -1.0f;
}

float PlayerTutorial::PetZ() const { return player.playerTransform ? player.playerTransform->GetPosition().z : player.position.z; }

std::shared_ptr<stCell> PlayerTutorial::LandAndSlideAhead() const {
    CsDashmere* controller = player.dashmereClass.Get();
    if (!controller || controller->cells.size() < 3) return nullptr;
    std::shared_ptr<stCell> third = controller->cells[2];
    if (!EndsWith(NameOf(third), "LandAndSlide")) return nullptr;
    // With the third cell at z 100 this holds once the pet is past 58; there is no upper limit.
    return PetZ() > third->cellPosition.z - LandAndSlideReach ? third : nullptr;
}

void PlayerTutorial::LogOnce(bool& flag, const char* stage, int step) {
    if (flag) return;
    // Set before the service is looked up, so a stage reached without a Firebase instance is not
    // logged later either.
    flag = true;
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent(stage, step);
}

void PlayerTutorial::UpdateTutorial() {
    // Cleared every frame; only the land-and-slide branch below sets it again.
    player.MidAirTutorial = false;
    const bool watched = CanCheckTutorialCell();
    const std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    const std::string_view name = NameOf(cell);
    if (watched && StartsWith(name, "Tutorial Slow")) {
        const float factor = SlowFactor(name, TempData::playerTimer, PetZ(), cell->cellPosition.z);
        // A negative factor means the slow-down has not begun, so the multiplier keeps its last
        // value.
        if (factor >= 0.0f) player.tutorialMult = factor;
        TempData::tutorialSpeed = player.tutorialMult;
        return;
    }
    if (watched && LandAndSlideAhead()) {
        player.MidAirTutorial = true;
        // Zeroed on each update while the prompt is due, together with the speed factor, until the
        // right swipe blanks the third tile's name.
        if (player.playerMovement) player.playerMovement->playerJumpVelocity = 0.0f;
        player.tutorialMult = 0.0f;
        TempData::tutorialSpeed = 0.0f;
        return;
    }
    // Reached once no prompt holds the pet, also right after a blanked name. Only values below 1
    // are raised; a higher one stays.
    if (player.tutorialMult < 1.0f) player.tutorialMult = 1.0f;
    TempData::tutorialSpeed = player.tutorialMult;
}

PlayerTutorial::Permissions PlayerTutorial::TutorialCheck() {
    Permissions p;
    const std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    const std::string_view name = NameOf(cell);
    if (cell && TutorialTile(name)) {
        TempData::playerRunSpeed = TempData::previousRunSpeed = HeldTutorialSpeed;
        const float t = TempData::playerTimer;
        if (EndsWith(name, "Left")) {
            p.left = true;
            LogOnce(leftTut, "Left", 3);
        } else if (EndsWith(name, "Right")) {
            p.right = true;
            LogOnce(rightTut, "Right", 4);
        } else if (EndsWith(name, "Slide")) {
            // The slide is let through from 0.22, before SlowFactor starts braking at 0.3, so an
            // early swipe counts.
            if (t > 0.22f) {
                p.slide = true;
                LogOnce(slideTut, "Slide", 2);
            }
        } else if (EndsWith(name, "JumpFromRamp")) {
            if (PetZ() > cell->cellPosition.z - RampReach) {
                p.jump = true;
                LogOnce(jumpOffTut, "JumpOff", 5);
            }
        } else if (EndsWith(name, "Jump")) {
            if (t > 0.35f) {
                p.jump = true;
                LogOnce(jumpTut, "Jump", 1);
            }
        } else if (StartsWith(name, "Tutorial FreeMove") || StartsWith(name, "Tut FreeMove")) {
            p = {true, true, true, true};
        }
    } else if (cell && LandAndSlideAhead()) {
        p.right = true;
        LogOnce(rightAirTut, "RightAir", 6);
    }
    // A running coin sprint overrides whatever the tile allowed, so this has to come last.
    if (TempData::coinSprintTime > 0.0f) p = {true, true, true, true};
    return p;
}

void PlayerTutorial::TutorialSwipe(Swipe::SwipeDirection direction) {
    if (!CanCheckTutorialCell()) return;
    const std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    KVTile* tile = TileOf(cell);
    if (!tile) return;
    const std::string_view name = tile->name;
    const bool tutorial = StartsWith(name, "Tutorial");
    bool blank = false;
    switch (direction) {
        case Swipe::SwipeDirection::Left:
            blank = tutorial && (EndsWith(name, "Left") || EndsWith(name, "Swipe Left 2"));
            break;
        case Swipe::SwipeDirection::Right:
            // The mid-air prompt belongs to the third cell, not the one under the pet, so its tile
            // is the one blanked here.
            if (!tutorial) {
                if (std::shared_ptr<stCell> third = LandAndSlideAhead()) {
                    if (KVTile* thirdTile = TileOf(third)) thirdTile->name.clear();
                    player.Host().ShowTutorialHint();
                }
            }
            blank = tutorial && EndsWith(name, "Right");
            break;
        case Swipe::SwipeDirection::Down:
            blank = tutorial && (EndsWith(name, "Slide") || EndsWith(name, "Sliding 2"));
            break;
        case Swipe::SwipeDirection::Up:
            blank = tutorial && (EndsWith(name, "Jump") || EndsWith(name, "Jumping 2") ||
                                 (EndsWith(name, "JumpFromRamp") && PetZ() > cell->cellPosition.z - RampReach));
            break;
        default: break;
    }
    // Cleared only after the last test, because name is a view of this same string.
    if (blank) tile->name.clear();
}
