/*
 * Expands the property table into one constexpr array, in row order.
 */
#include "core/SaveKeys.h"

#include <array>

namespace {
#define HL_SAVE_ENTRY_P(name, kind, key, def, mode) SaveKeys::Entry{#name, key, SaveKind::kind, SaveMode::mode, false},
#define HL_SAVE_ENTRY_O(name, kind, def, mode) \
    SaveKeys::Entry{#name, "hl_" #name, SaveKind::kind, SaveMode::mode, true},
constexpr SaveKeys::Entry kEntries[] = {HL_SAVE_PROPERTIES(HL_SAVE_ENTRY_P, HL_SAVE_ENTRY_O)};
#undef HL_SAVE_ENTRY_P
#undef HL_SAVE_ENTRY_O
}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const SaveKeys::Entry> SaveKeys::All() { return kEntries; }
