#pragma once
// What the benchmarks share to time their work and report it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace bench {

// The wall-clock seconds f takes.
template <class F>
double seconds(F &&f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A counter shown per iteration, from a total over all the iterations.
inline benchmark::Counter perIteration(double total) {
    return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

// Google Benchmark's start, with the counters in columns unless the command
// line says otherwise; only the first `argc` arguments are passed on. False
// when an argument is not Google Benchmark's.
inline bool initializeWithTabularCounters(int argc, char **argv) {
    static char tabular[] = "--benchmark_counters_tabular=true";
    std::vector<char *> args{argv[0], tabular};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

} // namespace bench
