#pragma once
#include <string>
#include <variant>

// One stored preference: the index of the alternative is its type (0 int, 1 float, 2 text).
using PreferenceValue = std::variant<int, float, std::string>;
