// SPDX-License-Identifier: GPL-3.0-or-later
// lorven-bench : times each simulation run against the literal evaluation of
// its formulas (every sine and cosine of θ(k, n) computed, no tables) in the
// same process, and prints how many times faster the program's run is
// (processor time, so that other work on the machine does not skew it); and,
// where the windows are built, what the oscilloscope window adds to a run.
// Every Google Benchmark flag applies (filter, repetitions, min-time): the
// ratios come from the runs that were made, keyed by the names they were
// registered with, and a pair that was filtered out prints as not run.
#include "engine/runs.h"
#include "engine/waveform.h"

#if defined(LORVEN_BENCH_WINDOW)
#include "bench/window_run.h"
#endif

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    LineType lineType;
    double target;   // required ratio
};
const Case cases[] = {{"ideal", IdealLine, 100}, {"linear", LinearDistortion, 500},
                      {"nonlinear", NonlinearDistortion, 100}};
const Case levelCases[] = {{"ideal", IdealLine, 100}, {"linear", LinearDistortion, 100},
                           {"nonlinear", NonlinearDistortion, 100}};

void Oscilloscope(benchmark::State& state, LineType lineType, const Kernels* kernels)
{
    SilentSink sink;
    for (auto _ : state)
        RunOscilloscope("1000", lineType, InPhaseOffset, sink, ",", *kernels);
    benchmark::DoNotOptimize(chan2Out[100]);
}

void Level(benchmark::State& state, LineType lineType, const Kernels* kernels)
{
    SilentSink sink;
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureLevel({true, true, true, lineType, InPhaseOffset}, sink, *kernels));
}

// Processor time per iteration of each registered run, over all of its
// repetitions. The name a run reports (benchmark_name()) carries what the
// flags add, such as "/repeats:3" or "/min_time:0.5"; the registered name is
// the run's function_name. Aggregates (mean, median …) are left to the console.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::optional<double> Seconds(const std::string& run) const
    {
        const auto found = totals_.find(run);
        if (found == totals_.end() || found->second.iterations <= 0)
            return std::nullopt;
        return found->second.seconds / found->second.iterations;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            Total& total = totals_[run.run_name.function_name];
            total.seconds += run.cpu_accumulated_time;
            total.iterations += static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    struct Total {
        double seconds = 0;
        double iterations = 0;
    };
    std::map<std::string, Total> totals_;
};

// One line: the program's run against the literal one; true unless both ran
// and the ratio misses its target.
bool PrintRatio(const RatioReporter& r, const std::string& run, const Case& c)
{
    const std::optional<double> fast = r.Seconds(run + "/" + c.name + "/fast");
    const std::optional<double> literal = r.Seconds(run + "/" + c.name + "/literal");
    if (!fast || !literal) {
        std::printf("%-13s %-10s %13s %13s %10s   (target %4.0fx) not run\n", run.c_str(), c.name, "-", "-", "-",
                    c.target);
        return true;
    }
    const double ratio = *literal / *fast;
    const bool met = ratio >= c.target;
    std::printf("%-13s %-10s %10.3f ms %10.1f ms %9.0fx   (target %4.0fx) %s\n", run.c_str(), c.name,
                *fast * 1e3, *literal * 1e3, ratio, c.target, met ? "met" : "NOT MET");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    for (const Case& c : cases) {
        for (auto [kind, kernels] : {std::pair{"fast", &fastKernels}, {"literal", &literalKernels}}) {
            benchmark::RegisterBenchmark((std::string("oscilloscope/") + c.name + "/" + kind).c_str(),
                                         Oscilloscope, c.lineType, kernels)->Unit(benchmark::kMillisecond);
        }
    }
    for (const Case& c : levelCases) {
        for (auto [kind, kernels] : {std::pair{"fast", &fastKernels}, {"literal", &literalKernels}}) {
            benchmark::RegisterBenchmark((std::string("level/") + c.name + "/" + kind).c_str(), Level,
                                         c.lineType, kernels)->Unit(benchmark::kMillisecond);
        }
    }
#if defined(LORVEN_BENCH_WINDOW)
    RegisterWindowRuns(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-13s %-10s %13s %13s %10s\n", "run", "line", "program", "literal", "ratio");
    bool allMet = true;
    for (const Case& c : cases)
        allMet &= PrintRatio(reporter, "oscilloscope", c);
    for (const Case& c : levelCases)
        allMet &= PrintRatio(reporter, "level", c);
#if defined(LORVEN_BENCH_WINDOW)
    const std::optional<double> window = reporter.Seconds("window/ideal/run");
    const std::optional<double> engine = reporter.Seconds("window/ideal/engine");
    allMet &= PrintWindowOverhead(window.value_or(0), engine.value_or(0), window && engine);
#endif
    benchmark::Shutdown();
#if defined(LORVEN_BENCH_WINDOW)
    EndWindowRuns();
#endif
    return allMet ? 0 : 1;
}
