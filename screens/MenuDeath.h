#pragma once

// The run-end screen.
class MenuDeath {
public:
    // Gift-box screens are stacked above it by the post-run sequence.
    bool fromGiftBox = false;
    // Reloads its model of the current pet.
    void CreateCharacterModels() {}
};
