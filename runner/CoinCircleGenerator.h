#pragma once

// A coin ring placed on a course cell. Only what the cells call is here; the coin code gives it
// its behaviour. Main thread.
class CoinCircleGenerator {
public:
    void OnUpdate() {}
    // Hands the ring's coins back to the coin pool.
    void Release() {}
};
