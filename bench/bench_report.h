#pragma once

// The summary every benchmark prints after its runs: times as ratios against a baseline of
// the same run, and the growth of a time with the input's size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vopralis::bench {

// Keeps the seconds per iteration of every run, for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
            // Repeated runs: the median, under "<name>_median".
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

inline void printRatio(const RecordingReporter& r, const char* what, const std::string& subject,
                       const std::string& baseline, const char* meaning) {
    const auto s = r.seconds.find(subject);
    const auto b = r.seconds.find(baseline);
    if (s == r.seconds.end() || b == r.seconds.end()) return;
    std::printf("  %-52s %6.2f  %s\n", what, b->second / s->second, meaning);
}

// Runs the benchmarks the command line selects, keeping their times in `reporter`.
inline void RunBenchmarks(int& argc, char** argv, RecordingReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// The subject's time as a multiple of the baseline's (our time / baseline time), against an aim.
inline void printCost(const RecordingReporter& r, const char* what, const std::string& subject,
                      const std::string& baseline, double aim) {
    const auto s = r.seconds.find(subject);
    const auto b = r.seconds.find(baseline);
    if (s == r.seconds.end() || b == r.seconds.end()) return;
    std::printf("  %-52s %6.2f  (aim: at most %.1f)\n", what, s->second / b->second, aim);
}

inline void printGrowth(const RecordingReporter& r, const char* what, const std::string& small,
                        const std::string& large, double sizeRatio) {
    const auto s = r.seconds.find(small);
    const auto l = r.seconds.find(large);
    if (s == r.seconds.end() || l == r.seconds.end()) return;
    std::printf("  %-52s %6.2f  (input %.0fx larger; linear = %.0f)\n", what, l->second / s->second,
                sizeRatio, sizeRatio);
}

}  // namespace vopralis::bench
