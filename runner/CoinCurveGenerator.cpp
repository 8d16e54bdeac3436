/*
 * Spawns a row of coins along a cubic curve over one course cell and records them on that cell.
 * The jump type sets the arc's height, stretch and end shares, the run speed sets how many coins
 * it gets, and the cell's heading turns it into the course's direction. The end shares are static
 * and outlive a call, so they are set before the spacing is worked out. During a coin sprint no
 * arc is laid.
 */
#include "runner/CoinCurveGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/Quaternion.h"
#include "runner/GameCoinManager.h"
#include "runner/stCell.h"

namespace {
float DirectionYaw(enCellDir d) {
    switch (d) {
        case enCellDir::East: return 90.0f;
        case enCellDir::South: return 180.0f;
        case enCellDir::West: return 270.0f;
        default: return 0.0f;
    }
}

Vector3 Forward(enCellDir d) {
    switch (d) {
        case enCellDir::East: return {1, 0, 0};
        case enCellDir::South: return {0, 0, -1};
        case enCellDir::West: return {-1, 0, 0};
        default: return {0, 0, 1};
    }
}

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}
}  // namespace

int CoinCurveGenerator::CoinCount(int minCoins, int maxCoins, float boostMult) {
    using GC = GameConstants::GameplayConstants;
    minCoins = std::clamp(minCoins, 0, MaxCoins);
    maxCoins = std::clamp(maxCoins, 0, MaxCoins);
    const float range = GC::MaxSpeed() - GC::MinSpeed();
    if (range == 0.0f || boostMult == 0.0f) return minCoins;
    // The added 0.1 makes up for the cast cutting fractions off. With 3 to 8 coins and boostMult
    // 1, MinSpeed gives 0.1 * 5 = 0.5 and so 3 coins; MaxSpeed gives 1.1 * 5 = 5.5 and so 8.
    const float scaled = ((TempData::playerRunSpeed / boostMult - GC::MinSpeed()) / range + 0.1f) *
                         static_cast<float>(maxCoins - minCoins);
    // Converting a float outside int's range is undefined in C++, so this test must come before
    // the cast.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= static_cast<float>(std::numeric_limits<int>::max())) return minCoins;
    return std::clamp(minCoins + static_cast<int>(scaled), 0, MaxCoins);
}

int CoinCurveGenerator::GenerateCurve(Vector3 position, float length, stCell& cell, GameCoinManager& pool, int minCoins,
                                      int maxCoins, JumpType jumpType, bool fromCenter, float boostMult, float xOffset) {
    if (TempData::coinSprintEnabled) return 0;
    float height = 1.25f;
    switch (jumpType) {
        case JumpType::STANDARD: curveStartOffset = curveEndOffset = 0.0f; break;
        case JumpType::SPRING:
            height = 5.3f;
            length *= 2.5f;
            curveStartOffset = curveEndOffset = 0.2f;
            break;
        case JumpType::RAMP:
            height = 1.95f;
            length *= 1.6f;
            curveStartOffset = curveEndOffset = 0.1f;
            break;
    }
    Vector3 p0 = position;
    if (fromCenter) p0.z -= length / 2.0f;
    const int n = CoinCount(minCoins, maxCoins, boostMult);
    if (n < 1) return 0;
    const Vector3 centre = cell.cellPosition;
    // The start point is given as for a north-facing cell and is turned about the cell's centre.
    p0 = centre + Quaternion::Euler(0.0f, DirectionYaw(cell.cellDirection), 0.0f) * (p0 - centre);
    // A corner cell already carries the heading after its turn, so an arc there runs along the
    // previous cell's heading.
    enCellDir heading = cell.cellDirection;
    if (cell.cellType == EnCellType::CornerLeft || cell.cellType == EnCellType::CornerRight)
        if (std::shared_ptr<stCell> previous = cell.Previous()) heading = previous->cellDirection;
    const Vector3 p3 = p0 + Vector3{xOffset, 0.0f, 0.0f} + Forward(heading) * length;
    const Vector3 lift{0.0f, height, 0.0f};
    // The two inner points carry a weight of 0.75 at mid-curve, so a standard jump's 1.25 lifts
    // the middle by about 0.94.
    const Vector3 p1 = p0 + (p3 - p0) * 0.33f + lift;
    const Vector3 p2 = p0 + (p3 - p0) * 0.66f + lift;
    // A single coin has no spacing: it goes at the start point.
    const float d = n > 1 ? (1.0f - (curveStartOffset + curveEndOffset)) / static_cast<float>(n - 1) : 0.0f;
    for (int i = 0; i < n; ++i) {
        Coin* coin = pool.SpawnCoin(Bezier(p0, p1, p2, p3, d * static_cast<float>(i)));
        coin->fromCurve = true;
        cell.coins.emplace_back(coin);
    }
    return n;
}
