#pragma once
#include <memory>
#include <vector>

#include "runner/CoursePopulation.h"

class CsDashmere;

// The run's course population: every obstacle entry of a cell's tile becomes a pooled obstacle
// model on the cell. A model that arrives after its cell was released goes back to the pool at
// once. Main thread.
class RunPopulation : public CoursePopulation {
public:
    explicit RunPopulation(CsDashmere& controller) : controller(&controller) {}

    void CreateObstacles(stCell& cell) override;
    void CreatePowerups(stCell& cell) override;
    // Loose coins carried by the cell model, the tile's coin arcs, then coins riding on obstacles.
    void CreateCoins(stCell& cell) override;

    // Puts one obstacle on the cell from a delivered model; a released or gone cell recycles it.
    static void PlaceObstacle(const std::weak_ptr<stCell>& cell, GameObject& model, const HXObstacleDefinition& definition);

private:
    std::shared_ptr<stCell> Owning(const stCell& cell) const;
    CsDashmere* controller;
};
