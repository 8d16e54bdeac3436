#pragma once
#include <string>
#include <vector>

#include "engine/KVLevelDocument.h"
#include "engine/Signal.h"
#include "engine/Vector3.h"
#include "runner/CoinCurveGenerator.h"

// A coin arc of an editor tile. The file stores its parameters; the runner lays the coins. The
// coin-curve objects that show it subscribe and are told of every change, in subscription order;
// the curve listens to the global coin settings notice for its lifetime. Main thread.
class RECoinCurveData {
public:
    class Subscriber {
    public:
        virtual ~Subscriber() = default;
        // The coins were re-laid: objects with coin models rebuild them. Sent before the
        // change's own notice.
        virtual void OnCoinsRelaid() {}
        virtual void OnPositionChanged(Vector3 position) { (void)position; }
        virtual void OnJumpTypeChanged() {}
        virtual void OnFromCenterChanged() {}
    };

    // Most coins an arc lays; its Min and Max Coins are held to 0..MaxLaidCoins too.
    static constexpr int MaxLaidCoins = CoinCurveGenerator::MaxCoins;

    // At (0, 0.5, 0), 6 to 12 coins, STANDARD, at the runner's minimum run speed.
    RECoinCurveData();
    // Reads the coin-curve record; a "Position" that is present but no vector sets `failed`.
    RECoinCurveData(KVLevelNode node, float minRunSpeed, bool& failed);
    // The editor's copy: position, coin numbers, jump type, centre switch and offset, at the
    // minimum run speed, with its own listener and no subscribers.
    RECoinCurveData(const RECoinCurveData& source);
    RECoinCurveData& operator=(const RECoinCurveData& source);
    ~RECoinCurveData();

    // Each setter stores a different value, re-lays the coins and tells every subscriber; an
    // equal one does nothing.
    Vector3 Position() const { return position; }
    void SetPosition(Vector3 value);
    // Run speed the arc is previewed at.
    float CurrentSpeed() const { return currentSpeed; }
    void SetCurrentSpeed(float value);
    // Held to 0..MaxLaidCoins, as the reader holds them.
    int MinCoins() const { return minCoins; }
    void SetMinCoins(int value);
    int MaxCoins() const { return maxCoins; }
    void SetMaxCoins(int value);
    CoinCurveGenerator::JumpType JumpType() const { return jumpType; }
    void SetJumpType(CoinCurveGenerator::JumpType value);
    bool FromCenter() const { return fromCenter; }
    void SetFromCenter(bool value);
    // Sideways shift of the arc's end, written as "Offset".
    float XOffset() const { return xOffset; }
    void SetXOffset(float value);
    // The arc's coins, from UpdateCoinPositions.
    const std::vector<Vector3>& CoinPositions() const { return coinPositions; }

    std::vector<Subscriber*> SubscribedEditorCoinSets;
    void Subscribe(Subscriber* subscriber);
    void Unsubscribe(Subscriber* subscriber);

    // Lays the arc for CurrentSpeed between the runner's minimum and maximum run speeds: length
    // 25 x speed (SPRING x2.5, RAMP x1.6), height 1.25 / 5.3 / 1.95, MinCoins plus the whole part
    // of (t + 0.1) x (MaxCoins - MinCoins) coins with t the speed's place between the two (0 when
    // they are equal), at least 1 and at most MaxLaidCoins.
    void UpdateCoinPositions(float minRunSpeed, float maxRunSpeed);
    // Between the runner's current minimum and maximum run speeds.
    void UpdateCoinPositions();
    // The coin count UpdateCoinPositions lays.
    int CoinCount(float minRunSpeed, float maxRunSpeed) const;
    // The global coin settings changed: re-lay, tell the objects to rebuild, then the position.
    void OnGlobalCoinSettingsChanged();

    // The compact coin-curve record.
    std::string ConstructJSONString() const;

private:
    void ListenToCoinSettings();
    // Re-lays and tells every object to rebuild; the caller sends its own notice after.
    void Relay();
    void CopyValues(const RECoinCurveData& source);

    Vector3 position{0.0f, 0.5f, 0.0f};
    float currentSpeed = 0.0f;
    int minCoins = 6;
    int maxCoins = 12;
    CoinCurveGenerator::JumpType jumpType = CoinCurveGenerator::JumpType::STANDARD;
    bool fromCenter = false;
    float xOffset = 0.0f;
    std::vector<Vector3> coinPositions;
    SignalConnection coinSettingsListener = 0;
};
