/*
 * Keeps one process-wide list of named reset functions and reads it through sorted copies, so
 * RunAll and Names agree whatever order registration took.
 */
#include "engine/TestResets.h"

#include <algorithm>
#include <tuple>

namespace {
struct Entry {
    TestResets::Layer layer;
    std::string name;
    void (*reset)();
};

// Built on first use: registrations run during static initialisation, in no set order.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry> Ordered() {
    std::vector<Entry> entries = Registry();
    // Layers compare by enumerator value: Engine "B" comes before Game "A".
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.layer, a.name) < std::tie(b.layer, b.name); });
    return entries;
}
}  // namespace

bool TestResets::Add(Layer layer, const char* name, void (*reset)()) {
    std::vector<Entry>& entries = Registry();
    // The layer is not compared, so a name already used in another layer is ignored too.
    const bool known = std::any_of(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; });
    // A null reset is dropped, so RunAll can call entries unchecked.
    if (!known && reset) entries.push_back({layer, name, reset});
    return true;
}

void TestResets::RunAll() {
    for (const Entry& entry : Ordered()) entry.reset();
}

std::vector<std::string> TestResets::Names() {
    std::vector<std::string> names;
    for (const Entry& entry : Ordered()) names.push_back(entry.name);
    return names;
}
