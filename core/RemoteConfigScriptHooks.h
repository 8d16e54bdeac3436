#pragma once
#include <string>

// What the headless script player can see of the remote settings parsed at start-up:
//   print rewards          the reward tables: pinata kinds with their card counts, gift-box rarities
//   expect rewards loaded  the reward set-up has finished with every pinata kind and rarity in place
// Registered once by the program. Main thread.
class RemoteConfigScriptHooks {
public:
    static void Register();
    static std::string DescribeRewards();
};
