#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Texture2D.h"

// Hands a picture to the phone's share sheet: writes it as PNG into the persistent data folder under
// its file name and starts the chooser, then waits for the game to have the focus again. A request
// while one runs replaces the stored picture, name and subject and starts nothing more. A failed write
// or chooser is logged and ends the share, so the next request can start. Main thread.
class AndroidShare : public Component {
public:
    static inline Ref<AndroidShare> Instance;
    // The application's file provider, which gives content addresses from API level 26.
    static constexpr const char* FileProviderAuthority = "com.hoplark.pets.fileprovider";
    static constexpr int ContentAddressApiLevel = 26;

    AndroidShare() { Instance = this; }
    ~AndroidShare() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    bool isFocus = true;
    bool isProcessing = false;
    std::string shareSubject;
    std::string screenshotName;
    Texture2D screenshotTexture;
    std::string screenShotPath;

    // A name that is not a plain file name (letters, digits, '.', '_', '-'; not "." or "..") is refused.
    void OnShareButtonClick(Texture2D texture, std::string name, std::string subject);
    static bool IsPlainFileName(std::string_view name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine ShareSequence();
    void Fail(const std::string& why);
    SignalConnection focusConnection = 0;
};
