#pragma once
#include <vector>

#include "editor/REObserverList.h"
#include "engine/Vector3.h"

// A single coin placed on a tile in the editor; it lasts only while the editor runs and is
// neither written to nor read from the level files. Main thread.
class RECoinData {
public:
    class Subscriber {
    public:
        virtual ~Subscriber() = default;
        virtual void OnPositionChanged(Vector3 position) { (void)position; }
    };

    RECoinData() = default;
    // Copies carry the position only: the subscribers stay with the record they subscribed to.
    RECoinData(const RECoinData& source) : position(source.position) {}
    RECoinData& operator=(const RECoinData& source) {
        position = source.position;
        return *this;
    }

    Vector3 Position() const { return position; }
    // A different position tells every subscriber.
    void SetPosition(Vector3 value) {
        if (value == position) return;
        position = value;
        REObserverList::Notify(SubscribedEditorCoins, [&](Subscriber& s) { s.OnPositionChanged(value); });
    }

    std::vector<Subscriber*> SubscribedEditorCoins;
    void Subscribe(Subscriber* subscriber) { REObserverList::Add(SubscribedEditorCoins, subscriber); }
    void Unsubscribe(Subscriber* subscriber) { REObserverList::Remove(SubscribedEditorCoins, subscriber); }

private:
    Vector3 position{0.0f, 0.5f, 0.0f};
};
