/*
 * Picks the coin bag or the gem, leaves only that child visible, then pays it out and hides it.
 * SetUp has to run before GiveReward, because the isMoney it leaves decides both the payout and
 * the part Showing looks at.
 */
#include "runner/MinecartRewardDrop.h"

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "frontend/GameAudioController.h"
#include "runner/RunHost.h"

namespace {
void Show(const Ref<GameObject>& part, bool on) {
    if (GameObject* go = part.Get()) go->SetActive(on);
}
}  // namespace

void MinecartRewardDrop::FindParts() {
    if (!gem) gem = gameObject().FindChild("Gem");
    if (!money) money = gameObject().FindChild("Money");
}

void MinecartRewardDrop::SetUp() {
    FindParts();
    // An earlier SetUp or GiveReward may have hidden either part, so both are shown before one is
    // hidden.
    Show(gem, true);
    Show(money, true);
    isMoney = true;
    if (SaveData::IsFirstMinecartDrop()) {
        Show(money, false);
        isMoney = false;
        // Cleared at once, so the next SetUp draws even if this gem is never taken.
        SaveData::SetIsFirstMinecartDrop(false);
    } else if (Random::Range(0, 10) == 0) {
        Show(money, false);
        isMoney = false;
    } else {
        Show(gem, false);
    }
}

bool MinecartRewardDrop::Showing() const {
    const GameObject* go = (isMoney ? money : gem).Get();
    return go && go->activeSelf();
}

void MinecartRewardDrop::GiveReward(RunHost& host) {
    FindParts();
    if (isMoney) {
        TempData::AddCoinsToRun(BagCoins, true);
        GameAudioController::PlayCoinBoostCoin();
        host.CoinsChanged();
        Show(money, false);
    } else {
        GameAudioController::PlayHighscoreSound();
        host.GemPickedUp();
        SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), 1));
        Show(gem, false);
    }
}
