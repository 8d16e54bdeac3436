/*
 * Keeps the chosen age and a chosen flag in the preference store; until the flag is 1, readers get
 * the default age whatever number is stored.
 */
#include "services/AgeVerification.h"

#include "engine/PlayerPrefs.h"

bool AgeVerification::HasSelectedAge() { return PlayerPrefs::GetInt("HasSelectedAgeNew", 0) == 1; }

int AgeVerification::SelectedAge() {
    return HasSelectedAge() ? PlayerPrefs::GetInt("SelectedAgeNew", 0) : DefaultUserAge;
}

void AgeVerification::SetSelectedAge(int age) {
    // An unchanged age costs no save; a first choice equal to the default is still stored.
    if (HasSelectedAge() && SelectedAge() == age) return;
    PlayerPrefs::SetInt("SelectedAgeNew", age);
    PlayerPrefs::SetInt("HasSelectedAgeNew", 1);
    PlayerPrefs::Save();
}
