/*
 * Shares a picture in one routine that runs across several frames: write the PNG, pause, build the
 * share request, start the chooser, wait for focus. The button handler only checks and stores its
 * input, and isProcessing keeps a second routine from starting. The focus flag is fed by a device
 * signal for as long as the component lives.
 */
#include "services/AndroidShare.h"

#include <filesystem>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "services/KVNativeUtilsManager.h"
#include "platform/LocalShareSheet.h"

void AndroidShare::Awake() {
    // Read once here because the signal reports only later changes.
    isFocus = Device::HasFocus();
    focusConnection = Device::FocusChanged().Connect([this](bool focused) { isFocus = focused; });
}

void AndroidShare::OnDestroy() {
    // The handler captures this object, so it must not outlive it; 0 means no connection is held.
    if (focusConnection) Device::FocusChanged().Disconnect(focusConnection);
    focusConnection = 0;
}

bool AndroidShare::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // "photo_1.png" passes, while "../a.png" is refused at its slash.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

void AndroidShare::OnShareButtonClick(Texture2D texture, std::string name, std::string subject) {
    // The name becomes a path in the data folder: nothing may lead it elsewhere.
    if (!IsPlainFileName(name)) {
        Log::Warning("AndroidShare: file name '" + name + "' refused; nothing shared");
        return;
    }
    screenshotTexture = std::move(texture);
    screenshotName = std::move(name);
    shareSubject = std::move(subject);
    if (!isProcessing) StartRoutine(ShareSequence());
}

void AndroidShare::Fail(const std::string& why) {
    Log::Warning("AndroidShare: " + why + "; nothing shared");
    // Without this the next click would store its picture but never start a routine.
    isProcessing = false;
}

Routine AndroidShare::ShareSequence() {
    isProcessing = true;
    co_await EndOfFrame();
    const std::filesystem::path path = Device::PersistentDataPath() / screenshotName;
    if (screenshotTexture.empty() || !Png::WriteFile(screenshotTexture, path)) {
        Fail("the picture could not be written to " + path.string());
        co_return;
    }
    screenShotPath = path.string();
    co_await Seconds(0.5f);
    ShareIntent intent;
    intent.action = "ACTION_SEND";
    if (KVNativeUtilsManager::SystemAPIVersion() < ContentAddressApiLevel) {
        intent.contentAddress = "file://" + screenShotPath;
    } else {
        intent.contentAddress = std::string("content://") + FileProviderAuthority + "/files/" + screenshotName;
        // The receiving app cannot open the provider's content address without this grant.
        intent.grantsReadPermission = true;
    }
    intent.type = "image/png";
    intent.subject = shareSubject;
    intent.chooserTitle = "Share your Photo!";
    if (!LocalShareSheet::Current().StartChooser(std::move(intent))) {
        Fail("the share sheet could not be started");
        co_return;
    }
    while (!isFocus) co_await NextFrame();
    isProcessing = false;
}
