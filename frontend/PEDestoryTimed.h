#pragma once
#include "engine/Component.h"

// A marker on effect objects; it has no behaviour of its own.
class PEDestoryTimed : public Component {};
