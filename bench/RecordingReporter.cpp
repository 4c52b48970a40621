/*
 * Passing itself as the display reporter puts this object in the path of finished runs, so their
 * times are stored before the console prints them and can be looked up after runAll returns.
 */
#include "bench/RecordingReporter.h"

#include <cstdio>

bool RecordingReporter::runAll(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(this);
    benchmark::Shutdown();
    return true;
}

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        // With repetitions the mean stands for the benchmark; otherwise its one run does.
        bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
        // run_name carries no _mean suffix, so the mean, reported after its repetitions,
        // overwrites their entry.
        if (run.run_type == Run::RT_Iteration || mean)
            m_nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

double RecordingReporter::nanoseconds(const std::string& prefix) const {
    // The map is sorted by name: the prefix BM_X/1 also matches BM_X/10, but BM_X/1 comes first
    // when both ran.
    for (const auto& [name, value] : m_nanoseconds)
        if (name.rfind(prefix, 0) == 0) return value;
    return 0;
}

void RecordingReporter::printRatio(const std::string& what, const std::string& over, const std::string& under,
                                   int decimals) const {
    double a = nanoseconds(over), b = nanoseconds(under);
    if (a > 0 && b > 0) std::printf("ratio %s: %.*f\n", what.c_str(), decimals, a / b);
}
