#pragma once

// The phone's own facts from the services profile section "device" (a bad field logs and keeps the
// default): "apiLevel" (a whole number from 1, default 34), "language" (the system language by its
// English name, default "English") and "share" ("works" (default) or "fails": the share sheet cannot
// be started). Main thread.
class DeviceProfile {
public:
    // Puts the API level and the language on the engine's Device.
    static void Apply();
    static bool ShareFails();
};
