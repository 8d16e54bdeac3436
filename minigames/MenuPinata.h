#pragma once
#include "frontend/IMenu.h"

// The pinata vault.
class MenuPinata : public IMenu {};
