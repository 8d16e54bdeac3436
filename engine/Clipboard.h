#pragma once
#include <functional>
#include <string>

#include "engine/TestResets.h"

// The system clipboard's text. The desktop window installs the system's; without it (headless)
// the text is only kept here, for scripts and tests to read. Main thread.
class Clipboard {
public:
    using Setter = std::function<void(const std::string&)>;
    using Getter = std::function<std::string()>;

    static void SetText(const std::string& text);
    static std::string GetText();
    // Empty functions put the recorded text back in place.
    static void SetProvider(Setter setter, Getter getter);
    static void ResetForTests();

private:
    static inline std::string recorded;
    static inline Setter setProvider;
    static inline Getter getProvider;
};
HOPLARK_TEST_RESET(Engine, Clipboard, &Clipboard::ResetForTests);
