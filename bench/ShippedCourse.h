#pragma once

// What the run benchmarks share: the shipped level tables published as the loaders would, and the
// frame thread's CPU clock.
namespace ShippedCourse {
// Parses and publishes the shipped tables; `testMarks` reads the segments' test marks as test play
// does. False when a table is missing or refused.
bool Load(bool testMarks);
double ThreadCpuSeconds();
}  // namespace ShippedCourse
