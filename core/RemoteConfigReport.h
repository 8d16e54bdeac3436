#pragma once
#include <string>

// What the current services profile's remote configuration does, as JSON text: the fetch outcome,
// every typed setting, the speed ramp, the offer settings and the parsed reward tables. Plays the
// start-up's fetch and activation against the configured services on a private engine (at most
// `maxFrames` frames), so run it where no engine is running (hoplark --print-config).
std::string RemoteConfigReport(int maxFrames = 600);
