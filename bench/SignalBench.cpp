#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/Signal.h"

namespace {

// `n` listeners disconnected one by one, as records leaving a notice when a level is freed: in
// connection order (the lists' order) and in reverse.
void BM_SignalDisconnectEach(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const bool reverse = state.range(1) != 0;
    std::vector<SignalConnection> ids(n);
    for (auto _ : state) {
        state.PauseTiming();
        Signal<> signal;
        for (std::size_t i = 0; i < n; ++i) ids[i] = signal.Connect([] {});
        state.ResumeTiming();
        for (std::size_t i = 0; i < n; ++i) signal.Disconnect(ids[reverse ? n - 1 - i : i]);
        benchmark::DoNotOptimize(signal.ListenerCount());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

}  // namespace

BENCHMARK(BM_SignalDisconnectEach)->Args({1000, 0})->Args({32000, 0})->Args({32000, 1})->Unit(benchmark::kMillisecond);
