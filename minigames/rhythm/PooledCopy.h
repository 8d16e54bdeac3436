#pragma once
#include "engine/Component.h"
#include "engine/Prefab.h"

// The pool's record on a copy it made: its template, and whether it is out of the pool.
class PooledCopy : public Component {
public:
    const Prefab* source = nullptr;
    bool live = false;
};
