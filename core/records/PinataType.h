#pragma once

// Kinds of pinata. Matched by name when the reward configuration is read.
enum class PinataType {
    Free = 0,
    Regular = 1,
    Premium = 2,
};
