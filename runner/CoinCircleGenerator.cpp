/*
 * Takes a ring of pooled coins through a repeatable cycle: OnStart gathers them at the centre,
 * OnUpdate eases the radius toward `moveTarget`, and Release detaches them and keeps the holder
 * for the next ring. CollectAllCoins only changes the target and speed, so OnUpdate has to go on
 * running for the ring to close. ApplyMagnet takes over from OnUpdate through `onMagnet`, which
 * the next OnStart clears.
 */
#include "runner/CoinCircleGenerator.h"

#include <cmath>

#include "core/TempData.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "runner/Coin.h"
#include "runner/GameCoinManager.h"
#include "runner/GamePlayer.h"
#include "runner/stCell.h"

CoinCircleGenerator::~CoinCircleGenerator() {
    if (GameObject* holder = coinHolder.Get()) GameObject::Destroy(holder);
    if (GameObject* spare = spareHolder.Get()) GameObject::Destroy(spare);
}

void CoinCircleGenerator::PrepareHolder(int amount) {
    if (spareHolder || coinHolder) return;
    GameObject* holder = GameObject::Create("CoinRing");
    holder->ReserveChildren(static_cast<std::size_t>(amount > 0 ? amount : 0));
    holder->SetActive(false);
    spareHolder = holder;
    coins.reserve(static_cast<std::size_t>(amount > 0 ? amount : 0));
}

void CoinCircleGenerator::OnStart(stCell& cell, int amount, Vector3 centre) {
    GameCoinManager* pool = GameCoinManager::GetInstance();
    if (!pool) return;
    coinsInCircle = amount;
    GameObject* holder = spareHolder.Get();
    spareHolder.Reset();
    if (holder) {
        holder->SetActive(true);
        // A reused holder still carries the turn of its last ring.
        holder->GetTransform().SetRotation(Quaternion::identity());
    } else {
        holder = GameObject::Create("CoinRing");
    }
    holder->GetTransform().SetPosition(centre);
    coinHolder = holder;
    // The centre coin goes to the cell alone, so OnUpdate and ApplyMagnet don't move it.
    cell.coins.emplace_back(pool->SpawnSpecialCoin(centre));
    coins.clear();
    coins.reserve(static_cast<std::size_t>(amount > 0 ? amount : 0));
    for (int i = 0; i < amount; ++i) {
        Coin* coin = pool->SpawnSpecialCoin(centre);
        coins.emplace_back(coin);
        cell.coins.emplace_back(coin);
        coin->transform().SetParent(&holder->GetTransform(), true);
    }
    collected = false;
    onMagnet = false;
    currentMoveAmount = 0.0f;
    active = true;
    moveTarget = radius;
    ringSpeed = 3.0f;
}

void CoinCircleGenerator::OnUpdate() {
    GameObject* holder = coinHolder.Get();
    if (onMagnet || !holder) return;
    // Each frame closes a share of the remaining gap: at 0.02 s and speed 3 that is 6%, so a
    // radius of 0 grows to 0.03 on its way to 0.5, then to 0.0582. The clamp keeps a long frame
    // from overshooting.
    currentMoveAmount += (moveTarget - currentMoveAmount) * Mathf::Clamp01(TempData::deltaTime * ringSpeed);
    GamePlayer* pet = GamePlayer::Manager.Get();
    const Vector3 forward = pet ? pet->Vec3Forward() : Vector3::forward();
    const Vector3 right = pet ? pet->Vec3Right() : Vector3::right();
    Transform& t = holder->GetTransform();
    // A degree a frame, as the ring always turned.
    t.RotateAround(t.GetPosition(), forward, 1.0f);
    const std::size_t n = coins.size();
    const float r = currentMoveAmount;
    for (std::size_t i = 0; i < n; ++i) {
        Coin* coin = coins[i].Get();
        if (!coin || !coin->isActive) continue;
        // The spacing counts taken coins too, so the others keep their places: 30 coins stand 12
        // degrees apart.
        const float a = 360.0f / static_cast<float>(n) * static_cast<float>(i) * Mathf::Deg2Rad;
        const Vector3 local = Vector3{0.0f, r * std::sin(a), 0.0f} + right * (r * std::cos(a));
        coin->transform().localPosition = local;
        // UpdateCoin places the coin from its world position, so that has to match the local one.
        coin->UpdatePosition(t.TransformPoint(local), false);
    }
}

Vector3 CoinCircleGenerator::GetRingPos() const {
    const GameObject* holder = coinHolder.Get();
    return holder ? holder->GetTransform().GetPosition() : Vector3{0.0f, 1000.0f, 0.0f};
}

void CoinCircleGenerator::CollectAllCoins() {
    if (collected) return;
    moveTarget = 0.0f;
    collected = true;
    ringSpeed = 5.0f;
}

void CoinCircleGenerator::ApplyMagnet(Vector3 pet) {
    onMagnet = true;
    const float reach = TempData::deltaTime * MagnetSpeed;
    for (const Ref<Coin>& ref : coins) {
        Coin* coin = ref.Get();
        if (!coin || !coin->isActive) continue;
        const Vector3 toPet = pet - coin->position;
        const float gap = toPet.Magnitude();
        if (gap <= 0.00001f) continue;
        // The step is cut to the gap so a coin can't pass the pet: at 0.02 s the reach is 0.2, a
        // fifth of the way for a coin 1 away and the whole way for one 0.1 away.
        coin->UpdatePosition(coin->position + toPet * (std::fmin(reach, gap) / gap), true);
    }
}

void CoinCircleGenerator::Release() {
    GameCoinManager* pool = GameCoinManager::GetInstance();
    // The coins leave before the holder is switched off, or they would go inactive along with it.
    for (const Ref<Coin>& ref : coins)
        if (Coin* coin = ref.Get()) coin->transform().SetParent(pool ? &pool->transform() : nullptr, true);
    if (GameObject* holder = coinHolder.Get()) {
        holder->SetActive(false);
        spareHolder = holder;
    }
    coinHolder.Reset();
    active = false;
}
