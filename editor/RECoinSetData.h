#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Signal.h"
#include "engine/Vector3.h"

// A row of coins on a tile or an obstacle, laid from Position along a line or a curve. The
// tile file stores both the set's parameters and its computed coins ("CoinLocations").
// Each set listens to the global coin settings notice (RESettings) from its construction to its
// destruction, so a set dropped from its list never hears it again. Main thread.
class RECoinSetData {
public:
    // Global coin settings of the editor, with their default values.
    struct CoinSettings {
        int CoinNumberPerSpawn = 4;
        float CoinLength = 8.0f;
        float CoinHeightCurve = 0.8f;
    };

    // Where the first coin stands, relative to its tile or obstacle.
    Vector3 Position{0.0f, 0.5f, 0.0f};
    bool Curved = false;
    // Displacement of the last coin beyond the set's length.
    float XOffset = 0.0f;
    float YOffset = 0.0f;
    float ZOffset = 0.0f;
    // Added to the global coins-per-set number.
    int CoinNumOffset = 0;
    std::vector<Vector3> CoinPositions;

    // A straight set at (0, 0.5, 0) with its coins laid out.
    RECoinSetData();
    // Reads the coin-set record; a "Position" that is present but no vector sets `failed`.
    RECoinSetData(const nlohmann::json& node, bool& failed);
    // The editor's copy: every value and the coins as the source lays them, with its own listener.
    RECoinSetData(const RECoinSetData& source);
    // Takes the source's values and coins; the listener stays this set's own.
    RECoinSetData& operator=(const RECoinSetData& source);
    ~RECoinSetData();

    // Lays the coins out: n = coins per set + CoinNumOffset, evenly from Position to the end
    // point, or along a cubic Bezier curve when Curved. A count of one or less gives one coin.
    void UpdateCoinPositions(const CoinSettings& settings);
    // With the editor's global coin settings (RESettings).
    void UpdateCoinPositions();

    // The set's coins as vector values joined by commas, without brackets.
    std::string ConstructJSONString() const;
    // The compact coin-set record.
    std::string ConstructEditorJSONString() const;

private:
    void ListenToCoinSettings();

    SignalConnection coinSettingsListener = 0;
};
