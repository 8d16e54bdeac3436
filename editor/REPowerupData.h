#pragma once
#include <string>
#include <vector>

#include "engine/KVLevelDocument.h"
#include "engine/Vector3.h"
#include "runner/PowerUpType.h"

// A power-up spawn point of an editor tile, as the tile file stores it. The power-up objects
// that show it subscribe and are told of every change, in subscription order. Main thread.
class REPowerupData {
public:
    class Subscriber {
    public:
        virtual ~Subscriber() = default;
        virtual void OnPowerupTypeChanged(PowerUpType type) { (void)type; }
        virtual void OnSpawnChanceChanged(float chance) { (void)chance; }
        virtual void OnPositionChanged(Vector3 position) { (void)position; }
        virtual void OnGlobalChanceChanged() {}
    };

    REPowerupData() = default;
    // The editor's duplicate: type, chance and position; the global-chance switch starts off.
    static REPowerupData Duplicate(const REPowerupData& source);
    // Reads "location", "chance", "type" and "UseGlobalChance" each on its own; a missing one takes
    // the runner's default (origin, 100, unchanged, true), a bad one keeps the editor's default.
    explicit REPowerupData(KVLevelNode node);
    // Copies carry values only: the subscribers stay with the record they subscribed to.
    REPowerupData(const REPowerupData& source) { CopyValues(source); }
    REPowerupData& operator=(const REPowerupData& source) {
        CopyValues(source);
        return *this;
    }

    // Each setter stores a different value and tells every subscriber; an equal one does nothing.
    PowerUpType PowType() const { return type; }
    void SetPowType(PowerUpType value);
    // Percent, written as "chance".
    float SpawnChance() const { return spawnChance; }
    void SetSpawnChance(float value);
    // Relative to the tile, written as "location"; positions closer than 1e-5 count as equal.
    Vector3 Position() const { return position; }
    void SetPosition(Vector3 value);
    bool UseGlobalChance() const { return useGlobalChance; }
    void SetUseGlobalChance(bool value);

    std::vector<Subscriber*> subscribedPowerups;
    void Subscribe(Subscriber* subscriber);
    void Unsubscribe(Subscriber* subscriber);

    // The compact power-up record.
    std::string ConstructJSONString() const;

private:
    void CopyValues(const REPowerupData& source) {
        type = source.type;
        spawnChance = source.spawnChance;
        position = source.position;
        useGlobalChance = source.useGlobalChance;
    }

    PowerUpType type = PowerUpType::Invincibility;
    float spawnChance = 0.0f;
    Vector3 position;
    bool useGlobalChance = false;
};
