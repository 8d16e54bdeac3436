#pragma once

// The advert-consent state of this user.
enum class KVConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };
