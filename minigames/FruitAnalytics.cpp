/*
 * Logs a fruit-game button press to Firebase, or drops it when there is no FirebaseManager.
 */
#include "minigames/FruitAnalytics.h"

#include "services/FirebaseManager.h"

namespace FruitAnalytics {
void Button(const std::string& clicked) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("RindcutterButtons", "Clicked", clicked);
}
}  // namespace FruitAnalytics
