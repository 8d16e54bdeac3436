/*
 * Draws the three coin settings boxes and writes accepted values straight into the shared
 * RESettings statics. Each pass compares what a box returns with the stored setting, puts back or
 * corrects a refused value, and raises a single change event at the end however many settings
 * changed.
 */
#include "editor/GlobalCoinSettingsWindow.h"

#include <algorithm>
#include <cmath>

#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

GlobalCoinSettingsWindow::GlobalCoinSettingsWindow()
    : coinHeightCurve("Curve Height", RESettings::CoinHeightCurve),
      coinLength("Length", RESettings::CoinLength),
      coinsPerSet("Coins Per Set", static_cast<float>(RESettings::CoinNumberPerSpawn)) {
    windowName = "Global Coin Settings";
    windowRect = Rect(screenSize.x / 2 - RESettings::CoinDialogWidth / 2, screenSize.y / 2 - RESettings::DialogHeight / 2,
                      RESettings::CoinDialogWidth, RESettings::DialogHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

namespace {
// A committed length or height: finite and above 0, else the setting stays (and the box shows it).
void Positive(REGUIFloatWidget& box, float drawn, float& setting, bool& changed) {
    if (drawn == setting) return;
    // Negated so that NaN, which fails every comparison, is refused along with zero and negatives.
    if (!(drawn > 0.0f)) {
        box.SetValue(setting);
        return;
    }
    setting = drawn;
    changed = true;
}
}  // namespace

void GlobalCoinSettingsWindow::OnDrawWindow(ImmediateGui& gui, int index) {
    BaseWindow::OnDrawWindow(gui, index);
    bool changed = false;
    Positive(coinHeightCurve, coinHeightCurve.OnDraw(gui), RESettings::CoinHeightCurve, changed);
    Positive(coinLength, coinLength.OnDraw(gui), RESettings::CoinLength, changed);
    float drawn = coinsPerSet.OnDraw(gui);
    // Toward zero, then held to what a coin set can hold.
    int whole = static_cast<int>(std::clamp(std::trunc(drawn), 1.0f, static_cast<float>(MaxCoinsPerSet)));
    // The box is corrected to the value in use: 2.7 becomes 2, and 5000 becomes 1000.
    if (static_cast<float>(whole) != drawn) coinsPerSet.SetValue(static_cast<float>(whole));
    if (whole != RESettings::CoinNumberPerSpawn) {
        RESettings::CoinNumberPerSpawn = whole;
        changed = true;
    }
    if (changed) {
        // Held through the raise because coin records connect and disconnect under the same lock,
        // possibly on another thread.
        std::lock_guard<std::recursive_mutex> lock(RESettings::CoinSettingsLock());
        RESettings::OnCoinSettingsChanged().Raise();
    }
}

}  // namespace RovOziv
