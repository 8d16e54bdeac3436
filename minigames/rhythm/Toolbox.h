#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/Object.h"
#include "engine/TestResets.h"

// The rhythm engine's service registry: its services find each other by type and id (0 for the
// scene's one of each). A registered type names itself with `static constexpr std::string_view
// ToolboxName`. Entries are weak: a service destroyed with its scene reads as absent, a later Set
// under its key takes its place, and services unregister when destroyed. The rhythm scene clears the
// registry when it unloads, so each visit starts empty. Main thread only.
class Toolbox {
public:
    template <typename T>
    static T* Get(std::uint32_t id = 0) {
        Object* found = Find(std::type_index(typeid(T)), id);
        if (!found) {
            Missing(T::ToolboxName, id);
            return nullptr;
        }
        return static_cast<T*>(found);
    }
    // Like Get, without the warning for a missing entry.
    template <typename T>
    static T* Peek(std::uint32_t id = 0) {
        return static_cast<T*>(Find(std::type_index(typeid(T)), id));
    }
    // Stores obj under its type and id unless a live object is stored there (warned, nothing changes).
    template <typename T>
    static bool Set(T* obj, std::uint32_t id = 0) {
        return Store(std::type_index(typeid(T)), T::ToolboxName, id, obj);
    }
    // Removes the entry when it holds obj (a service going away).
    template <typename T>
    static void Remove(T* obj, std::uint32_t id = 0) {
        Erase(std::type_index(typeid(T)), id, obj);
    }
    static void Clear() { entries.clear(); }
    static std::size_t Count();
    static void ResetForTests() { Clear(); }

private:
    static Object* Find(std::type_index type, std::uint32_t id);
    static void Missing(std::string_view typeName, std::uint32_t id);
    static bool Store(std::type_index type, std::string_view typeName, std::uint32_t id, Object* obj);
    static void Erase(std::type_index type, std::uint32_t id, Object* obj);

    static inline std::map<std::type_index, std::map<std::uint32_t, Ref<Object>>> entries;
};
HOPLARK_TEST_RESET(Game, Toolbox, &Toolbox::ResetForTests);
