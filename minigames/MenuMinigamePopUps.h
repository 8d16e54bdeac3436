#pragma once

// The minigame promotion pop-up.
class MenuMinigamePopUps {};
