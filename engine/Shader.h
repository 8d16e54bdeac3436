#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/TestResets.h"
#include "engine/Vector4.h"

// Global shader values (such as the world-bend vector "_curveAmount"). Headless nothing is drawn:
// the values are recorded for the desktop front end and for tests. Main thread.
class Shader {
public:
    static void SetGlobalVector(std::string_view name, Vector4 value) { Vectors()[std::string(name)] = value; }
    // Zero for a name never set.
    static Vector4 GetGlobalVector(std::string_view name) {
        auto it = Vectors().find(name);
        return it == Vectors().end() ? Vector4{} : it->second;
    }
    static bool HasGlobalVector(std::string_view name) { return Vectors().find(name) != Vectors().end(); }
    static void ResetForTests() { Vectors().clear(); }

private:
    static std::map<std::string, Vector4, std::less<>>& Vectors() {
        static std::map<std::string, Vector4, std::less<>> vectors;
        return vectors;
    }
};
HOPLARK_TEST_RESET(Engine, Shader, &Shader::ResetForTests);
