#include "minigames/rhythm/Toolbox.h"

#include "engine/Log.h"

namespace {
std::string KeyText(std::string_view typeName, std::uint32_t id) {
    return "[Toolbox] Global component of type <" + std::string(typeName) + "> ID \"" + std::to_string(id) + "\"";
}
}  // namespace

Object* Toolbox::Find(std::type_index type, std::uint32_t id) {
    auto byType = entries.find(type);
    if (byType == entries.end()) return nullptr;
    auto byId = byType->second.find(id);
    return byId == byType->second.end() ? nullptr : byId->second.Get();
}

void Toolbox::Missing(std::string_view typeName, std::uint32_t id) {
    Log::Warning(KeyText(typeName, id) + " doesn't exist! Typo?");
}

bool Toolbox::Store(std::type_index type, std::string_view typeName, std::uint32_t id, Object* obj) {
    Ref<Object>& slot = entries[type][id];
    if (slot) {
        Log::Warning(KeyText(typeName, id) + " already exist!");
        return false;
    }
    slot = obj;
    return true;
}

void Toolbox::Erase(std::type_index type, std::uint32_t id, Object* obj) {
    auto byType = entries.find(type);
    if (byType == entries.end()) return;
    auto byId = byType->second.find(id);
    if (byId != byType->second.end() && (byId->second.Get() == obj || !byId->second)) byType->second.erase(byId);
}

std::size_t Toolbox::Count() {
    std::size_t count = 0;
    for (const auto& [type, ids] : entries)
        for (const auto& [id, ref] : ids)
            if (ref) ++count;
    return count;
}
