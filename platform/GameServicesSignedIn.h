/*
 * Three sign-in states with fixed numeric values, in order of progress.
 */
#pragma once

enum class GameServicesSignedIn {
    NotSignedIn = 0,
    StillSigningIn = 1,
    SignedIn = 2,
};
