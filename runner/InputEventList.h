#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

// A list of listeners that are member functions of target objects. A listener is identified by its
// target and method: a handler made anew for the same pair removes the one added before, and adding
// one twice makes it be called twice. Raising is safe while listeners add or remove: one added during
// a raise is first called by the next raise, one removed is not called again, not even later in the
// same raise. A target that is an Object is skipped once it is destroyed. Main thread only.
template <typename... Args>
class InputEventList {
public:
    struct Handler {
        void* target = nullptr;
        const void* method = nullptr;  // identity of the member function
        void (*call)(void*, Args...) = nullptr;
        std::shared_ptr<bool> life;  // the target's, when it is an Object
        bool SameAs(const Handler& other) const { return target == other.target && method == other.method; }
    };

    // The handler calling (target->*Method)(args...).
    template <auto Method, typename T>
    static Handler Of(T* target) {
        Handler h;
        h.target = target;
        h.method = &MethodTag<Method>::id;
        h.call = [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(args...); };
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) h.life = target->LifeToken();
        }
        return h;
    }

    void Add(Handler handler) {
        if (handler.target && handler.call) entries.push_back({std::move(handler), true});
    }
    // Removes the most recently added live listener with the same target and method.
    void Remove(const Handler& handler) {
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].live && entries[i].handler.SameAs(handler)) {
                entries[i].live = false;
                break;
            }
        }
        Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries) n += e.live ? 1 : 0;
        return n;
    }
    void Clear() {
        for (Entry& e : entries) e.live = false;
        Compact();
    }

    void Raise(Args... args) {
        ++raising;
        std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries[i].live) continue;
            if (entries[i].handler.life && !*entries[i].handler.life) continue;
            void* target = entries[i].handler.target;
            auto call = entries[i].handler.call;  // the vector may grow while it runs
            call(target, args...);
        }
        --raising;
        Compact();
    }

private:
    template <auto Method>
    struct MethodTag {
        static inline const char id = 0;
    };
    struct Entry {
        Handler handler;
        bool live;
    };
    void Compact() {
        if (raising == 0) std::erase_if(entries, [](const Entry& e) { return !e.live; });
    }

    std::vector<Entry> entries;
    int raising = 0;
};
