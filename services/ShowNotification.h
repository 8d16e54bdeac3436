#pragma once

// Local notifications: scheduled when the game loses focus, cancelled when it regains it.
class ShowNotification {
public:
    // Does nothing unless the device language is English.
    static void CSDashmerePostFocus(bool focus) { (void)focus; }
};
