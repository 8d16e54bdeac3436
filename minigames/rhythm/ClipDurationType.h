#pragma once

// How a note kind sets its clip's length from the tempo.
enum class ClipDurationType { Free = 0, Crochet = 1, HalfCrochet = 2, QuarterCrochet = 3, ScaledCrochet = 4 };
