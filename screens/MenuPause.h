#pragma once

// The pause menu.
class MenuPause {};
