#pragma once
#include <functional>
#include <string>

class CsDashmere;
class Engine;
class Scene;

// What the run benchmarks share: the process-wide stores reset, the shipped level tables published as
// the loaders would, the run's scene started, and the frame thread's CPU clock.
namespace ShippedCourse {
inline constexpr float Frame = 1.0f / 60.0f;

// Every store a run reads reset as at a fresh start, errors-only logging, the random seeded alike
// each time, the data folder the tests', and the environments read from it.
void ResetStores();
// Parses and publishes the shipped tables; `testMarks` reads the segments' test marks as test play
// does. False when a table is missing or refused.
bool Load(bool testMarks);
// Registers `name` as the only scene, built by `build` (which returns the scene's run controller),
// loads it and steps until the controller has laid its first cells. False when it lays none in 30 frames.
bool StartScene(Engine& engine, const std::string& name, std::function<CsDashmere*(Scene&)> build);
double ThreadCpuSeconds();
}  // namespace ShippedCourse
