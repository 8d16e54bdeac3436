#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editor/RECoinCurveData.h"
#include "editor/RECoinData.h"
#include "editor/RECoinSetData.h"
#include "editor/REObstacleData.h"
#include "editor/REPowerupData.h"
#include "engine/KVLevelDocument.h"
#include "runner/EnCellType.h"

// An editor tile record, as the tile file stores it. The tile objects that show it subscribe and
// are told of every change, in subscription order. Main thread.
class RETileData {
public:
    // What a tile object is told. A child is reported created once it is in its list, and
    // removed just before it leaves it (the reference is valid during the call).
    class Subscriber {
    public:
        virtual ~Subscriber() = default;
        virtual void OnTileTypeChanged() {}
        // An import replaced every value and child of the record.
        virtual void OnTileValuesReplaced() {}
        virtual void OnCreated(RECoinData& coin) { (void)coin; }
        virtual void OnCreated(RECoinSetData& set) { (void)set; }
        virtual void OnCreated(RECoinCurveData& curve) { (void)curve; }
        virtual void OnCreated(REObstacleData& obstacle) { (void)obstacle; }
        virtual void OnCreated(REPowerupData& powerup) { (void)powerup; }
        virtual void OnRemoved(const RECoinData& coin) { (void)coin; }
        virtual void OnRemoved(const RECoinSetData& set) { (void)set; }
        virtual void OnRemoved(const RECoinCurveData& curve) { (void)curve; }
        virtual void OnRemoved(const REObstacleData& obstacle) { (void)obstacle; }
        virtual void OnRemoved(const REPowerupData& powerup) { (void)powerup; }
    };

    std::string Name;
    // Written as "CameraEffect"; nothing acts on it.
    std::string CameraEffect;
    // The child records, owned here; their addresses stay valid while they are in their list.
    std::vector<std::unique_ptr<REPowerupData>> Powerups;
    std::vector<std::unique_ptr<REObstacleData>> Obstacles;
    std::vector<std::unique_ptr<RECoinData>> CoinData;
    std::vector<std::unique_ptr<RECoinSetData>> CoinSetData;
    std::vector<std::unique_ptr<RECoinCurveData>> CoinCurveData;
    // Set on creation and by structural changes; reading clears it.
    bool IsDirty = true;
    // How many variants the type has in the current art set, -1 until a tile object counts
    // them; never written.
    int typeVariations = -1;
    // A display switch of the tile object's inspector; never written.
    bool curveCourse = false;
    // The tile objects that show this record; each leaves the list before it is destroyed.
    std::vector<Subscriber*> SubscribedTiles;

    EnCellType Type() const { return type; }
    // A different type tells every subscriber, then marks the tile dirty.
    void SetType(EnCellType value);
    // Variant number of the tile's kind, written as "typeVariation".
    int Variation() const { return variation; }
    // A different variant marks the tile dirty.
    void SetVariation(int value);
    void Subscribe(Subscriber* subscriber);
    void Unsubscribe(Subscriber* subscriber);
    // Takes every written value and child of `source` (an import's overwrite) and tells the
    // subscribers, who stay subscribed; the tile is marked dirty.
    void ReplaceValues(RETileData&& source);

    // Reads one tile node. Obstacles that fail are skipped with a log line and named in
    // `skipped`; a coin set or coin curve whose position is no vector, or a list member that is
    // not a list, fails the whole tile (`error` set).
    static RETileData CreateFromJSONNode(KVLevelNode node, float minRunSpeed, std::string& error,
                                         std::vector<std::string>* skipped = nullptr);

    // The compact tile record.
    std::string ConstructJSONString() const;

    // Child records, per kind: a new default one or a duplicate appended, or one removed (when
    // the list holds it), each told to the subscribers. Each marks the tile dirty, a removal
    // even when nothing was removed.
    RECoinData& CreateNewCoin();
    RECoinSetData& CreateNewCoinSet();
    RECoinCurveData& CreateNewCoinCurve();
    REObstacleData& CreateNewObstacle();
    REPowerupData& CreateNewPowerup();
    RECoinData& DuplicateCoin(const RECoinData& source);
    RECoinSetData& DuplicateCoinSet(const RECoinSetData& source);
    RECoinCurveData& DuplicateCoinCurve(const RECoinCurveData& source);
    REObstacleData& DuplicateObstacle(const REObstacleData& source);
    REPowerupData& DuplicatePowerup(const REPowerupData& source);
    void RemoveCoin(const RECoinData& record);
    void RemoveCoinSet(const RECoinSetData& record);
    void RemoveCoinCurve(const RECoinCurveData& record);
    void RemoveObstacle(const REObstacleData& record);
    void RemovePowerup(const REPowerupData& record);

private:
    template <typename Record>
    Record& Append(std::vector<std::unique_ptr<Record>>& list, std::unique_ptr<Record> record);
    template <typename Record>
    void RemoveRecord(std::vector<std::unique_ptr<Record>>& list, const Record& record);

    EnCellType type = EnCellType::StartTile;
    int variation = 0;
};
