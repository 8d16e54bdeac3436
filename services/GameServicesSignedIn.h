#pragma once

// The games service's sign-in state as the game sees it.
enum class GameServicesSignedIn { NotSignedIn = 0, StillSigningIn = 1, SignedIn = 2 };
