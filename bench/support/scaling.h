#pragma once
// How a measure grows with the size of the files it reads: the measure is
// taken at several sizes, each beside a baseline that reads the same bytes,
// and the ratio to that baseline must stay within a factor of itself from
// the smallest size to the largest (a cost that grows faster than the file
// shows as a ratio that climbs).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console reporter, showing the medians only and keeping each one by
// its benchmark's name and arguments ("open_group/100000").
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
        return it == medians.end() ? -1 : it->second.GetAdjustedRealTime();
    }
    // The median of one of its counters; -1 when it did not run.
    double counter(const std::string &key, const std::string &name) const {
        const auto it = medians.find(key);
        if (it == medians.end()) return -1;
        const auto c = it->second.counters.find(name);
        return c == it->second.counters.end() ? -1 : double(c->second);
    }

    std::map<std::string, Run> medians;
};

// One size of a measure: the lines read, the measure and its baseline.
struct ScalePoint {
    long lines;
    double ms, baselineMs;
};

// Prints each size with its ratio to the baseline, then the largest ratio
// over the smallest and whether it stays within `spread`.
inline void printScaling(const char *what, const char *baseline, const std::vector<ScalePoint> &points,
                         double spread = 2.0) {
    std::printf("%s, beside %s:\n", what, baseline);
    double low = 0, high = 0;
    bool complete = true;
    for (const ScalePoint &p : points) {
        if (p.ms < 0 || p.baselineMs <= 0) {
            std::printf("  %9ld lines: not measured\n", p.lines);
            complete = false;
            continue;
        }
        const double ratio = p.ms / p.baselineMs;
        std::printf("  %9ld lines: %10.2f ms beside %10.2f ms: %6.2fx\n", p.lines, p.ms, p.baselineMs, ratio);
        low = low == 0 ? ratio : std::min(low, ratio);
        high = std::max(high, ratio);
    }
    if (complete && low > 0)
        std::printf("  largest ratio over smallest: %.2f (target <= %.1f: %s)\n", high / low, spread,
                    high / low <= spread ? "met" : "MISSED");
}

} // namespace bench
