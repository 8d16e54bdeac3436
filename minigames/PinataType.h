#pragma once

// The pinata kinds; names are matched exactly when the reward configuration is read.
enum class PinataType { Free = 0, Regular = 1, Premium = 2 };
