#pragma once
#include <cstddef>
#include <vector>

class Coin;

// The coin pool's free list: first in, first out, in one vector whose storage stays once the pool
// is warm (a deque cycling through its blocks allocates as coins come and go). Main thread.
class CoinQueue {
public:
    bool empty() const { return head == items.size(); }
    std::size_t size() const { return items.size() - head; }
    Coin* front() const { return items[head]; }
    void push_back(Coin* coin) { items.push_back(coin); }
    // Room for `count` queued coins besides the taken front still held.
    void reserve(std::size_t count) { items.reserve(head + count); }
    void pop_front() {
        ++head;
        // The taken front is closed up once it is half the storage: amortised constant time.
        if (head * 2 >= items.size()) {
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
    }

private:
    std::vector<Coin*> items;
    std::size_t head = 0;
};
