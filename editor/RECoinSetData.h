#pragma once
#include <string>
#include <vector>

#include "engine/KVLevelDocument.h"
#include "engine/Signal.h"
#include "engine/Vector3.h"

// A row of coins on a tile or an obstacle, laid from Position along a line or a curve. The
// tile file stores both the set's parameters and its computed coins ("CoinLocations").
// The coin-set objects that show it subscribe and are told of every change, in subscription
// order. Each set listens to the global coin settings notice (RESettings) from its construction
// to its destruction, so a set dropped from its list never hears it again. Main thread.
class RECoinSetData {
public:
    // Global coin settings of the editor, with their default values.
    struct CoinSettings {
        int CoinNumberPerSpawn = 4;
        float CoinLength = 8.0f;
        float CoinHeightCurve = 0.8f;
    };

    class Subscriber {
    public:
        virtual ~Subscriber() = default;
        virtual void OnPositionChanged(Vector3 position) { (void)position; }
        virtual void OnCurvedChanged() {}
        // The three offsets (x, y, z) after one of them changed.
        virtual void OnOffsetChanged(Vector3 offsets) { (void)offsets; }
        // The coin count or layout changed as a whole: objects with coin models rebuild them.
        // Followed by OnPositionChanged.
        virtual void OnCoinsRelaid() {}
    };

    // A straight set at (0, 0.5, 0) with its coins laid out.
    RECoinSetData();
    // Reads the coin-set record; a "Position" that is present but no vector sets `failed`.
    RECoinSetData(KVLevelNode node, bool& failed);
    // The editor's copy: every value and the coins as the source lays them, with its own listener
    // and no subscribers.
    RECoinSetData(const RECoinSetData& source);
    // Takes the source's values and coins; the listener and the subscribers stay this set's own.
    RECoinSetData& operator=(const RECoinSetData& source);
    ~RECoinSetData();

    // Each setter stores a different value, re-lays the coins and tells every subscriber; an
    // equal one does nothing.
    // Where the first coin stands, relative to its tile or obstacle.
    Vector3 Position() const { return position; }
    void SetPosition(Vector3 value);
    bool Curved() const { return curved; }
    void SetCurved(bool value);
    // Displacement of the last coin beyond the set's length.
    float XOffset() const { return laneXOffset; }
    void SetXOffset(float value);
    float YOffset() const { return laneYOffset; }
    void SetYOffset(float value);
    float ZOffset() const { return laneZOffset; }
    void SetZOffset(float value);
    // Added to the global coins-per-set number; a value that would leave no coin stores 0.
    int CoinNumOffset() const { return coinNumOffset; }
    void SetCoinNumOffset(int value);
    const std::vector<Vector3>& CoinPositions() const { return coinPositions; }

    std::vector<Subscriber*> subscribedEditorCoinSets;
    void Subscribe(Subscriber* subscriber);
    void Unsubscribe(Subscriber* subscriber);

    // Lays the coins out: n = coins per set + CoinNumOffset, evenly from Position to the end
    // point, or along a cubic Bezier curve when Curved. A count of one or less gives one coin,
    // more than 1000 gives 1000.
    void UpdateCoinPositions(const CoinSettings& settings);
    // With the editor's global coin settings (RESettings).
    void UpdateCoinPositions();
    // The global coin settings changed: re-lay, tell the objects to rebuild, then the position.
    void OnGlobalCoinSettingsChanged();

    // The set's coins as vector values joined by commas, without brackets.
    std::string ConstructJSONString() const;
    // The compact coin-set record.
    std::string ConstructEditorJSONString() const;

private:
    void ListenToCoinSettings();
    void OffsetChanged();

    Vector3 position{0.0f, 0.5f, 0.0f};
    bool curved = false;
    float laneXOffset = 0.0f;
    float laneYOffset = 0.0f;
    float laneZOffset = 0.0f;
    int coinNumOffset = 0;
    std::vector<Vector3> coinPositions;
    SignalConnection coinSettingsListener = 0;
};
