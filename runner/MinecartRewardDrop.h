#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class RunHost;

// A reward standing on the mine-cart ride: a coin bag or a gem. The player's very first drop is
// always the gem; later ones are bags nine times in ten. Main thread.
class MinecartRewardDrop : public Component {
public:
    // Coins a bag adds to the run.
    static constexpr int BagCoins = 10;

    // Looked up by child name ("Gem", "Money") when not set.
    Ref<GameObject> gem, money;
    bool isMoney = true;

    // Chooses bag or gem; called when the drop's obstacle is placed.
    void SetUp();
    // The pet reached the drop: the bag's coins (shiny, so the sprint meter stays) or one gem.
    void GiveReward(RunHost& host);
    // The pickup still showing; false once taken.
    bool Showing() const;

private:
    void FindParts();
};
