#pragma once
#include "frontend/IMenu.h"

// The photo booth; the interstitial timer runs while its panel shows.
class MenuPhotobooth : public IMenu {};
