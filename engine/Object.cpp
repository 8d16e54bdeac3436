/*
 * Clears the shared life token on destruction, which empties outstanding handles.
 */
#include "engine/Object.h"

Object::~Object() { MarkDead(); }
