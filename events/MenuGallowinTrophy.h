#pragma once
#include <string>
#include <vector>

// The dog-show trophy cabinet.
class MenuGallowinTrophy {
public:
    // Segment name of each dog-show level.
    std::vector<std::string> levelSegmentNames;

    // Chooses the dog-show level for the next run.
    void SetUpGallowinLevel(int level);
    // Ends the dog-show run and opens the show's end screen.
    void SendToGallowinEOL() {}
};
