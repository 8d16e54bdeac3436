#include "engine/Object.h"

Object::~Object() { *life = false; }
