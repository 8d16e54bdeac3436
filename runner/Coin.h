#pragma once
#include "engine/Component.h"

// One pooled coin of the run's coin pool; its object is active while it lies on the course.
class Coin : public Component {};
