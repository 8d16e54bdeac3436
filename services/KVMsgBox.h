#pragma once
#include <deque>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "services/KVMsgBoxType.h"

// The game's one modal message box: queued messages shown one at a time, each with OK or with Yes and
// No, answering through its callback. A message queued by a callback shows right after that answer.
// The back key answers Ok on an Ok message and No on a Yes/No one. Main thread.
class KVMsgBox : public Component {
public:
    struct KVMsgBoxMessage {
        std::string title;  // kept upper-cased; the box has no title label
        std::string message;
        KVMsgBoxType msgType = KVMsgBoxType::Ok;
        KVMsgBoxHandler callBack;
    };

    static inline Ref<KVMsgBox> instance;

    std::deque<KVMsgBoxMessage> messageBoxQueue;
    std::optional<KVMsgBoxMessage> currentMessage;
    Ref<GameObject> panelParent, scaleParent;
    Ref<Label> mainTextLabel;
    Ref<Button> buttonYes, buttonNo, buttonOk;

    KVMsgBox();
    ~KVMsgBox() override;

    static void Show(const std::string& title, const std::string& message);
    static void Show(const std::string& title, const std::string& message, KVMsgBoxType type);
    // Shown at the box's next frame step. With no box in the scene the callback is answered at once
    // (No for Yes/No, Ok for Ok) and a warning is logged, so no caller waits for ever.
    static void Show(const std::string& title, const std::string& message, KVMsgBoxType type, KVMsgBoxHandler callbackHandle);
    static bool IsShowingDialog();

    void Answer(KVMsgBoxResponse response);

protected:
    // Wires the three buttons.
    void Start() override;
    void Update() override;

private:
    void ShowNext();
};
