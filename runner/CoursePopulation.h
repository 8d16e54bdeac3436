#pragma once
#include "runner/stCell.h"

// What cells get placed on them once they exist: obstacles, pickups and coins. The course
// streaming calls these at the points where a cell is populated; the hazards, pickups and coins
// code provides the behaviour. The default places nothing.
class CoursePopulation {
public:
    virtual ~CoursePopulation() = default;
    virtual void CreateObstacles(stCell& /*cell*/) {}
    virtual void CreatePowerups(stCell& /*cell*/) {}
    // Runs when the cell's model has arrived.
    virtual void CreateCoins(stCell& /*cell*/) {}
};
