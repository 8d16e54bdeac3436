#pragma once

// The running pet's state as its controller keeps it.
enum class PlayerState { Dead = 0, Running = 1, SuperBoost = 2 };
