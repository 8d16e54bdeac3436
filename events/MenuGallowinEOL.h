#pragma once

// The dog-show end screen.
class MenuGallowinEOL {};
