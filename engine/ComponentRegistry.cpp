#include "engine/ComponentRegistry.h"

#include <map>
#include <set>

#include "engine/Log.h"

namespace {
std::map<std::string, ComponentRegistry::Adder, std::less<>>& Adders() {
    static std::map<std::string, ComponentRegistry::Adder, std::less<>> adders;
    return adders;
}
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

void ComponentRegistry::Register(std::string name, Adder adder) { Adders()[std::move(name)] = std::move(adder); }

bool ComponentRegistry::IsRegistered(std::string_view name) { return Adders().find(name) != Adders().end(); }

bool ComponentRegistry::Add(std::string_view name, GameObject& target) {
    auto it = Adders().find(name);
    if (it == Adders().end() || !it->second) {
        if (Reported().emplace(name).second)
            Log::Warning("ComponentRegistry: no component named '" + std::string(name) + "'; built without it");
        return false;
    }
    it->second(target);
    return true;
}

void ComponentRegistry::ResetForTests() { Reported().clear(); }
