#pragma once

// How a clip behaves at its end. Default takes the owning animation's wrap mode (Once when that is
// Default too). Once ends and rewinds; ClampForever holds the last frame and keeps playing.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
