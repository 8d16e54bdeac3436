#pragma once

// The player's age as chosen in the settings, kept in the device preference store under
// "HasSelectedAgeNew" (1 = chosen) and "SelectedAgeNew". Main thread.
class AgeVerification {
public:
    static constexpr int AgeOfConsent = 13;
    // The age used before the player has chosen one: unknown, so under age.
    static constexpr int DefaultUserAge = 0;

    static bool HasSelectedAge();
    static int SelectedAge();
    // Stores a different age; the advert layer reads it the next time it applies consent.
    static void SetSelectedAge(int age);
    static bool IsUnderage() { return SelectedAge() < AgeOfConsent; }
};
