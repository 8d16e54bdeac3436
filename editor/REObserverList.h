#pragma once
#include <algorithm>
#include <vector>

// The subscriber lists of the editor's records: each subscriber at most once, told in
// subscription order. A notice walks a copy of the list, so a subscriber may leave (or another
// may join) during it; one that left earlier in the same notice is not told. Main thread.
struct REObserverList {
    // A setter's store: true when the value changed, so a notice is due.
    template <typename T>
    static bool Store(T& field, T value) {
        if (field == value) return false;
        field = value;
        return true;
    }
    template <typename S>
    static void Add(std::vector<S*>& list, S* subscriber) {
        if (subscriber && std::find(list.begin(), list.end(), subscriber) == list.end()) list.push_back(subscriber);
    }
    template <typename S>
    static void Remove(std::vector<S*>& list, S* subscriber) {
        list.erase(std::remove(list.begin(), list.end(), subscriber), list.end());
    }
    template <typename S, typename F>
    static void Notify(const std::vector<S*>& list, F&& tell) {
        if (list.empty()) return;
        std::vector<S*> snapshot = list;
        for (S* subscriber : snapshot)
            if (std::find(list.begin(), list.end(), subscriber) != list.end()) tell(*subscriber);
    }
};
