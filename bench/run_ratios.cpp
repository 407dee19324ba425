// SPDX-License-Identifier: GPL-3.0-or-later
// lorven-bench : times each simulation run against the literal evaluation of
// its formulas (every sine and cosine of θ(k, n) computed, no tables) in the
// same process, and prints how many times faster the program's run is
// (processor time, so that other work on the machine does not skew it).
#include "engine/runs.h"
#include "engine/waveform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    int lineType;
    double target;   // required ratio
};
const Case cases[] = {{"ideal", 0, 100}, {"linear", 1, 500}, {"nonlinear", 2, 100}};
const Case levelCases[] = {{"ideal", 0, 100}, {"linear", 1, 100}, {"nonlinear", 2, 100}};

void Oscilloscope(benchmark::State& state, int lineType, const Kernels* kernels)
{
    SilentSink sink;
    for (auto _ : state)
        RunOscilloscope("1000", lineType, 0, sink, ",", *kernels);
    benchmark::DoNotOptimize(chan2Out[100]);
}

void Level(benchmark::State& state, int lineType, const Kernels* kernels)
{
    SilentSink sink;
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureLevel({true, true, true, lineType, 0}, sink, *kernels));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.cpu_accumulated_time / run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
};

bool PrintRatio(RatioReporter& r, const std::string& run, const Case& c)
{
    const double fast = r.seconds[run + "/" + c.name + "/fast"];
    const double literal = r.seconds[run + "/" + c.name + "/literal"];
    const double ratio = literal / fast;
    const bool met = ratio >= c.target;
    std::printf("%-13s %-10s %10.3f ms %10.1f ms %9.0fx   (target %4.0fx) %s\n", run.c_str(), c.name,
                fast * 1e3, literal * 1e3, ratio, c.target, met ? "met" : "NOT MET");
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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-13s %-10s %13s %13s %10s\n", "run", "line", "program", "literal", "ratio");
    bool allMet = true;
    for (const Case& c : cases)
        allMet &= PrintRatio(reporter, "oscilloscope", c);
    for (const Case& c : levelCases)
        allMet &= PrintRatio(reporter, "level", c);
    benchmark::Shutdown();
    return allMet ? 0 : 1;
}
