/*
 * Passes text to the installed provider and records it as well, so GetText still has the last text
 * set when no getter is installed.
 */
#include "engine/Clipboard.h"

#include <utility>

void Clipboard::SetText(const std::string& text) {
    recorded = text;
    if (setProvider) setProvider(text);
}

std::string Clipboard::GetText() { return getProvider ? getProvider() : recorded; }

void Clipboard::SetProvider(Setter setter, Getter getter) {
    setProvider = std::move(setter);
    getProvider = std::move(getter);
}

void Clipboard::ResetForTests() {
    recorded.clear();
    setProvider = {};
    getProvider = {};
}
