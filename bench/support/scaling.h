#pragma once
// The verdicts the benchmarks print, and how they read the medians.
//
// A measure is taken beside a baseline that reads the same bytes, both
// timed in the same iterations so that both see the same load of the
// machine; what is judged is the median over the repetitions of each
// repetition's measure over its own baseline.
//
// How a measure grows with the size of its files: the measure is taken at
// sizes ten times apart, and its ratio to the baseline must not climb from
// a smaller size to a larger one (a cost that grows faster than the file
// shows as a ratio that climbs). A ratio that falls as the file grows, a
// fixed cost that fades in a longer file, is no fault.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console reporter, showing the medians only and keeping each one by
// its benchmark's name and arguments ("open_group_warm/100000").
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        std::vector<Run> shown;
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            std::string key = r.run_name.function_name;
            if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
            medians[key] = r;
            shown.push_back(r);
        }
        ConsoleReporter::ReportRuns(shown);
    }
    // The median real time of a run, in its own unit; -1 when it did not run.
    double time(const std::string &key) const {
        const auto it = medians.find(key);
        return it == medians.end() || it->second.error_occurred ? -1 : it->second.GetAdjustedRealTime();
    }
    // The median of one of its counters; -1 when it did not run.
    double counter(const std::string &key, const std::string &name) const {
        const auto it = medians.find(key);
        if (it == medians.end() || it->second.error_occurred) return -1;
        const auto c = it->second.counters.find(name);
        return c == it->second.counters.end() ? -1 : double(c->second);
    }

    std::map<std::string, Run> medians;
};

inline const char *verdict(bool met) { return met ? "met" : "MISSED"; }

// How far a ratio may climb from a smaller size to a larger one, ten or a
// hundred times larger. A quadratic cost climbs by up to 10 a step. On an
// 8-core machine building in parallel, with and without four more busy
// processes, eight runs of each benchmark gave climbs of at most 1.22 (the
// history's gathering, whose baseline leaves the processor's cache sooner
// than it does), 1.18 (the menu's cold opening, one fresh process a
// measure) and 1.04 elsewhere.
constexpr double kClimbBound = 2.0;

// One size of a measure: the lines read, the medians of the measure and of
// its baseline, and the median of their ratio over the repetitions (when
// it is not known, -1: the ratio of the two medians is taken).
struct ScalePoint {
    long lines;
    double ms, baselineMs;
    double ratio = -1;
};

// Prints each size with its ratio to the baseline and, from the second
// size on, how many times that ratio is the smallest ratio of the smaller
// sizes; then whether the largest of these climbs stays within `bound`.
// True when it does.
inline bool printScaling(const char *what, const char *baseline, const std::vector<ScalePoint> &points,
                         double bound = kClimbBound) {
    std::printf("%s,\n  beside %s:\n", what, baseline);
    double lowest = -1, climb = 0;
    bool complete = true;
    for (const ScalePoint &p : points) {
        const double ratio = p.ratio > 0 ? p.ratio : p.ms > 0 && p.baselineMs > 0 ? p.ms / p.baselineMs : -1;
        if (ratio <= 0) {
            std::printf("  %9ld lines: not measured\n", p.lines);
            complete = false;
            continue;
        }
        std::printf("  %9ld lines: %10.2f ms beside %10.2f ms: %6.2fx", p.lines, p.ms, p.baselineMs, ratio);
        if (lowest > 0) {
            std::printf("  (%.2f times the smallest ratio below)", ratio / lowest);
            climb = std::max(climb, ratio / lowest);
        }
        std::printf("\n");
        lowest = lowest < 0 ? ratio : std::min(lowest, ratio);
    }
    if (!complete) {
        std::printf("  climb of the ratio with the size: not judged, a size was not measured (MISSED)\n");
        return false;
    }
    std::printf("  climb of the ratio with the size, largest: %.2f (target <= %.1f: %s)\n", climb, bound,
                verdict(climb <= bound));
    return climb <= bound;
}

} // namespace bench
