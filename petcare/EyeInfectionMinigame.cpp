/*
 * Lays out a random zigzag and leads the pipette through it piece by piece. BuildChannel sets
 * sizes, positions and the first path; each drag then clamps the pipette to the current piece and,
 * near its end, moves on by one piece. currPath changes meaning with the piece: start and end
 * heights on a vertical one, start and end x on a horizontal one, with prevPath.y holding the
 * height. The drag code tells the two apart by even and odd index, not by isVertical. Passing the
 * last piece ends the game.
 */
#include "petcare/EyeInfectionMinigame.h"

#include <algorithm>
#include <cmath>

#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/MenuPetHealth.h"
#include "runner/SwipeInputButton.h"

namespace {
// Clamp that accepts its bounds in either order.
float ClampBetween(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }
}  // namespace

void EyeInfectionMinigame::Initialise() {
    SwipeInputButton* surface = pipette.Get();
    if (!surface) return;
    surface->onPointerDown.Connect([this](const PointerEventData& e) {
        if (!SwipeInputButton::SingleFingerCheck(e)) StartPipette();
    });
    surface->onDrag.Connect([this](const PointerEventData& e, Vector2) {
        if (!SwipeInputButton::SingleFingerCheck(e)) MovePipette(FirstAidGeometry::CanvasPoint(e));
    });
    surface->onPointerUp.Connect([this](const PointerEventData& e) {
        if (!SwipeInputButton::SingleFingerCheck(e)) StopPipette();
    });
}

void EyeInfectionMinigame::Show() {
    BuildChannel();
    MiniGameMenu::Show();
}

void EyeInfectionMinigame::Hide() {
    GameAudioController::StopPetCareSound(PetCareSound::PipetteMove);
    StopAllRoutines();
    FirstAidGeometry::StopTweensBelow(Panel.Get());
    MiniGameMenu::Hide();
}

void EyeInfectionMinigame::SetPathForVertical(int piece) {
    // startPos is the piece's top. A descent from 0 with length 300 gives -40 to -300; a climb
    // with its top at -100 and length 200 gives -140 and -300, swapped below so that it runs from
    // -300 up to -140.
    const MazePiece& p = mazePieces[static_cast<std::size_t>(piece)];
    currPath = {p.startPos - WaterClamp, p.startPos - p.length};
    // currPath.y is always the end to reach.
    if (p.isBottom) std::swap(currPath.x, currPath.y);
}

void EyeInfectionMinigame::BuildChannel() {
    prevAnchoredPos = {0.0f, 0.0f};
    if (pipetteRect) pipetteRect->SetAnchoredPosition(PipetteStart);
    currPiece = 0;
    maxDistanceUp = 0.0f;
    maxDistanceDown = MaxDepth;
    if (pipette) pipette->cancelStopsDrag = false;
    float lastLength = 0.0f;
    for (std::size_t i = 0; i < mazePieces.size(); ++i) {
        MazePiece& piece = mazePieces[i];
        // Height of this piece's anchored point over the previous one's.
        float rise = 0.0f;
        if (piece.isVertical) {
            // A climb may not rise above the start height nor a descent go deeper than MaxDepth,
            // and what one uses the other gains. A first descent of 300 leaves 300 up and 200
            // down; a climb of 200 then leaves 100 and 400.
            const float bound = piece.isBottom ? maxDistanceUp : maxDistanceDown;
            const float r = Random::Range(2.0f, 5.0f) * 100.0f;
            piece.length = std::max(0.0f, std::min(r, bound));
            if (piece.rect) piece.rect->SetSize({50.0f, piece.length});
            if (piece.isBottom) {
                maxDistanceUp -= piece.length;
                maxDistanceDown += piece.length;
                // Anchored points sit at the top of vertical pieces, so a climb lifts the point by
                // its whole length, while a descent starts at the height of the piece before it.
                rise = piece.length;
            } else {
                maxDistanceUp += piece.length;
                maxDistanceDown -= piece.length;
            }
            lastLength = piece.length;
        } else if (piece.isBottom) {
            rise = -lastLength;
        }
        const Vector2 at{prevAnchoredPos.x + XOffset, prevAnchoredPos.y + rise};
        if (piece.rect) piece.rect->SetAnchoredPosition(at);
        prevAnchoredPos = at;
        piece.startPos = at.y;
    }
    if (bacteria) bacteria->SetAnchoredPosition({prevAnchoredPos.x, prevAnchoredPos.y + WaterClamp - lastLength});
    if (mazePieces.empty() || !mazePieces.front().isVertical) {
        Log::Warning("EyeInfectionMinigame: the channel does not start with a vertical piece");
        return;
    }
    SetPathForVertical(0);
}

void EyeInfectionMinigame::StartPipette() { GameAudioController::PlayPetCareSound(PetCareSound::PipetteMove); }

void EyeInfectionMinigame::StopPipette() { GameAudioController::StopPetCareSound(PetCareSound::PipetteMove); }

Vector2 EyeInfectionMinigame::PipettePosition() const { return pipetteRect ? pipetteRect->anchoredPosition() : Vector2{}; }

Vector2 EyeInfectionMinigame::CurrentGoal() const {
    if (currPiece % 2 == 0) return {XOffset * static_cast<float>(currPiece + 1), currPath.y};
    return {currPath.y, prevPath.y};
}

void EyeInfectionMinigame::MovePipette(Vector3 canvasPoint) {
    if (mazePieces.empty() || currPiece < 0 || currPiece >= static_cast<int>(mazePieces.size()) || !pipetteRect) return;
    const Vector2 t{canvasPoint.x + TouchOffset.x, canvasPoint.y + TouchOffset.y};
    if (currPiece % 2 == 0) {
        const float c = XOffset * static_cast<float>(currPiece + 1);
        // Descents run from high to low and climbs the other way, so the y bounds need
        // ClampBetween; std::clamp is undefined when low exceeds high.
        const Vector2 at{std::clamp(t.x, c - XClamp, c + XClamp), ClampBetween(t.y, currPath.x, currPath.y)};
        pipetteRect->SetAnchoredPosition(at);
        if (std::fabs(at.y - currPath.y) >= YClamp) return;
        ++currPiece;
        if (currPiece >= static_cast<int>(mazePieces.size())) {
            EndGame();
            return;
        }
        const bool bottom = mazePieces[static_cast<std::size_t>(currPiece)].isBottom;
        // Moves the horizontal piece's centre line YClamp inward, so its band stops at the
        // vertical piece's end: for a bottom at -300 the centre is -295 and y may run from -300 to
        // -290.
        prevPath = {currPath.x, currPath.y + (bottom ? YClamp : -YClamp)};
        // From the centre of the vertical piece just left to that of the next: piece 1 runs from x
        // 35 to 105.
        currPath = {XOffset * static_cast<float>(currPiece), XOffset * static_cast<float>(currPiece + 2)};
    } else {
        const Vector2 at{ClampBetween(t.x, currPath.x, currPath.y),
                         std::clamp(t.y, prevPath.y - YClamp, prevPath.y + YClamp)};
        pipetteRect->SetAnchoredPosition(at);
        // ArriveAlong is smaller than XClamp, so the x reached here already lies within the limits
        // of the next vertical piece.
        if (std::fabs(at.x - currPath.y) >= ArriveAlong) return;
        ++currPiece;
        if (currPiece >= static_cast<int>(mazePieces.size())) {
            // A channel that ends on a horizontal piece ends here too.
            EndGame();
            return;
        }
        SetPathForVertical(currPiece);
    }
}

void EyeInfectionMinigame::EndGame() {
    currPiece = 0;
    if (SwipeInputButton* surface = pipette.Get()) {
        surface->cancelStopsDrag = true;
        surface->OnPointerExit(PointerEventData{});
    }
    // The win comes in the middle of a drag, before a release could stop the sound.
    GameAudioController::StopPetCareSound(PetCareSound::PipetteMove);
    ++wins;
    if (MenuPetHealth* screen = healthScreen.Get()) screen->FinishMinigame(this);
}

void EyeInfectionMinigame::ShowHelp(GameObject* helperHand) {
    if (!helperHand || !pipetteRect || !bacteria) return;
    Tweens::Stop(helperHand);
    helperHand->GetTransform().SetPosition(pipetteRect->transform().GetPosition());
    TweenArgs loop;
    loop.time = 1.0f;
    loop.loopType = LoopType::Loop;
    Tweens::MoveTo(helperHand, bacteria->transform().GetPosition(), std::move(loop));
}
