/*
 * Queues message boxes and shows them one at a time through a shared panel. Show appends to the
 * queue, Update takes the next entry when nothing is open, and a button or Escape ends in Answer,
 * which runs the handler and moves on. The open message lives in currentMessage, so it is no
 * longer in the queue while the player sees it.
 */
#include "services/KVMsgBox.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Input.h"
#include "engine/Tweens.h"

KVMsgBox::KVMsgBox() { instance = this; }

// The check keeps a box that is going away from clearing the reference to a newer one.
KVMsgBox::~KVMsgBox() {
    if (instance.Get() == this) instance.Reset();
}

void KVMsgBox::Show(const std::string& title, const std::string& message) { Show(title, message, KVMsgBoxType::Ok, {}); }

void KVMsgBox::Show(const std::string& title, const std::string& message, KVMsgBoxType type) {
    Show(title, message, type, {});
}

void KVMsgBox::Show(const std::string& title, const std::string& message, KVMsgBoxType type,
                    KVMsgBoxHandler callbackHandle) {
    KVMsgBox* box = instance.Get();
    if (!box) {
        // Logged in every build: the caller is answered without the player having seen anything.
        Log::Warning("KVMsgBox: Show() - _Instance is null!!!");
        // The handler runs inside Show here. A question is answered No, so nothing is accepted on
        // the player's behalf.
        if (callbackHandle) callbackHandle(type == KVMsgBoxType::Ok ? KVMsgBoxResponse::Ok : KVMsgBoxResponse::No);
        return;
    }
    std::string upper = title;
    // Works byte by byte; the unsigned char parameter matters because std::toupper is undefined
    // for negative values other than EOF, which plain char can produce for non-ASCII text.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    box->messageBoxQueue.push_back({std::move(upper), message, type, std::move(callbackHandle)});
}

// False for a message that is queued but not yet opened, as between Show and the next Update.
bool KVMsgBox::IsShowingDialog() {
    KVMsgBox* box = instance.Get();
    return box && box->currentMessage.has_value();
}

void KVMsgBox::Start() {
    if (Button* b = buttonYes.Get()) b->onClick.Connect([this] { Answer(KVMsgBoxResponse::Yes); });
    if (Button* b = buttonNo.Get()) b->onClick.Connect([this] { Answer(KVMsgBoxResponse::No); });
    if (Button* b = buttonOk.Get()) b->onClick.Connect([this] { Answer(KVMsgBoxResponse::Ok); });
}

// A frame that opens a box returns before the Escape test, so the key press that led to the box
// cannot also answer it.
void KVMsgBox::Update() {
    if (!currentMessage) {
        if (!messageBoxQueue.empty()) {
            ShowNext();
        } else if (GameObject* panel = panelParent.Get(); panel && panel->activeSelf()) {
            panel->SetActive(false);
        }
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Answer(currentMessage->msgType == KVMsgBoxType::Ok ? KVMsgBoxResponse::Ok : KVMsgBoxResponse::No);
    }
}

// The queue must not be empty; both callers test it first.
void KVMsgBox::ShowNext() {
    currentMessage = std::move(messageBoxQueue.front());
    messageBoxQueue.pop_front();
    if (GameObject* panel = panelParent.Get()) panel->SetActive(true);
    if (Label* label = mainTextLabel.Get()) label->text = currentMessage->message;
    const bool ok = currentMessage->msgType == KVMsgBoxType::Ok;
    if (Button* b = buttonYes.Get()) b->gameObject().SetActive(!ok);
    if (Button* b = buttonNo.Get()) b->gameObject().SetActive(!ok);
    if (Button* b = buttonOk.Get()) b->gameObject().SetActive(ok);
    if (GameObject* scale = scaleParent.Get()) {
        // Grows the box from a quarter to full size in 0.3 seconds, ignoring the time scale so
        // that it also opens while the game is paused.
        scale->GetTransform().localScale = {0.25f, 0.25f, 0.25f};
        TweenArgs args;
        args.time = 0.3f;
        args.easeType = Ease::EaseInOutQuad;
        args.ignoreTimeScale = true;
        Tweens::ScaleTo(scale, {1.0f, 1.0f, 1.0f}, args);
    }
}

void KVMsgBox::Answer(KVMsgBoxResponse response) {
    if (!currentMessage) return;
    // The handler is taken out before the reset destroys the message. With currentMessage already
    // empty, a handler that calls Show just adds to the queue, and that entry opens below without
    // the panel closing in between.
    KVMsgBoxHandler callback = std::move(currentMessage->callBack);
    currentMessage.reset();
    if (callback) callback(response);
    if (currentMessage) return;  // the callback's answer path already moved on
    if (!messageBoxQueue.empty()) {
        ShowNext();
    } else if (GameObject* panel = panelParent.Get()) {
        panel->SetActive(false);
    }
}
