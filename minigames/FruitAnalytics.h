#pragma once
#include <string>

// The fruit game's button events ("RindcutterButtons" / "Clicked").
namespace FruitAnalytics {
void Button(const std::string& clicked);
}
