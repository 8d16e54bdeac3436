#pragma once

// The script verbs of the fruit game: `print fruit`, `expect fruit FIELD VALUE` and
// `call fruit cut-start|cut-next|lift`.
struct FruitScriptHooks {
    static void Register();
    // The state word `print fruit` and `expect fruit state` show.
    static const char* State();
};
