#pragma once
#include <deque>
#include <string>

// Modal message boxes with an OK button, shown one at a time in order.
class KVMsgBox {
public:
    struct Message {
        std::string title;
        std::string message;
    };
    static void Show(std::string title, std::string message) { queue.push_back({std::move(title), std::move(message)}); }
    static const std::deque<Message>& Queued() { return queue; }
    static void ResetForTests() { queue.clear(); }

private:
    static inline std::deque<Message> queue;
};
