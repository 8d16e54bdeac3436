#include "editor/RECoinSetData.h"

#include "editor/RESettings.h"
#include "editor/REUtility.h"

using JSONParsing = REUtility::JSONParsing;

RECoinSetData::RECoinSetData() {
    UpdateCoinPositions();
    ListenToCoinSettings();
}

RECoinSetData::RECoinSetData(const RECoinSetData& source) {
    *this = source;
    ListenToCoinSettings();
}

RECoinSetData& RECoinSetData::operator=(const RECoinSetData& source) {
    Position = source.Position;
    Curved = source.Curved;
    XOffset = source.XOffset;
    YOffset = source.YOffset;
    ZOffset = source.ZOffset;
    CoinNumOffset = source.CoinNumOffset;
    CoinPositions = source.CoinPositions;
    return *this;
}

RECoinSetData::~RECoinSetData() { RESettings::OnCoinSettingsChanged().Disconnect(coinSettingsListener); }

void RECoinSetData::ListenToCoinSettings() {
    coinSettingsListener = RESettings::OnCoinSettingsChanged().Connect([this] { UpdateCoinPositions(); });
}

RECoinSetData::RECoinSetData(const nlohmann::json& node, bool& failed) {
    ListenToCoinSettings();
    std::optional<Vector3> position = JSONParsing::SafeParse(node, "Position", Vector3{});
    if (!position) {
        failed = true;
        return;
    }
    Position = *position;
    Curved = JSONParsing::SafeParse(node, "Curved", false);
    XOffset = JSONParsing::SafeParse(node, "XOffset", 0.0f);
    YOffset = JSONParsing::SafeParse(node, "YOffset", 0.0f);
    ZOffset = JSONParsing::SafeParse(node, "ZOffset", 0.0f);
    CoinNumOffset = JSONParsing::SafeParse(node, "CoinNumOffset", 0);
    UpdateCoinPositions();
}

void RECoinSetData::UpdateCoinPositions() {
    UpdateCoinPositions(CoinSettings{RESettings::CoinNumberPerSpawn, RESettings::CoinLength, RESettings::CoinHeightCurve});
}

void RECoinSetData::UpdateCoinPositions(const CoinSettings& settings) {
    CoinPositions.clear();
    long long n = static_cast<long long>(settings.CoinNumberPerSpawn) + CoinNumOffset;
    if (n <= 1) {
        CoinPositions.push_back(Position);
        return;
    }
    // A set read from a file may ask for any number; the editor never lays more than this.
    if (n > 1000) n = 1000;
    Vector3 end = Position + Vector3{XOffset, YOffset, settings.CoinLength + ZOffset};
    Vector3 handle1 = Position + (end - Position) * 0.33f + Vector3{0, settings.CoinHeightCurve, 0};
    Vector3 handle2 = Position + (end - Position) * 0.66f + Vector3{0, settings.CoinHeightCurve + YOffset, 0};
    for (long long i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        CoinPositions.push_back(Curved ? Vector3::Bezier(Position, handle1, handle2, end, t)
                                       : Position + (end - Position) * t);
    }
}

std::string RECoinSetData::ConstructJSONString() const {
    std::string out;
    for (const Vector3& coin : CoinPositions) {
        if (!out.empty()) out += ',';
        out += JSONParsing::Vec3ToJSON(coin);
    }
    return out;
}

std::string RECoinSetData::ConstructEditorJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Position", Position);
    JSONParsing::AppendKeyValueJSONPair(json, "Curved", Curved);
    JSONParsing::AppendKeyRawJSON(json, "XOffset", "\"" + JSONParsing::TwoDecimals(XOffset) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "YOffset", "\"" + JSONParsing::TwoDecimals(YOffset) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "ZOffset", "\"" + JSONParsing::TwoDecimals(ZOffset) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "CoinNumOffset", "\"" + std::to_string(CoinNumOffset) + "\"");
    return json + "}";
}
