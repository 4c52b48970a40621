#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Runs the Google Benchmark benchmarks of a program, printing them as the console reporter does, and
// keeps each one's real time per iteration so that the program can print its ratios afterwards.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Runs the benchmarks the command line selects; false when it holds an unknown argument.
    bool runAll(int& argc, char** argv);

    void ReportRuns(const std::vector<Run>& runs) override;

    // The time of the first benchmark whose name (with its arguments) starts with `prefix`; 0 when none ran.
    double nanoseconds(const std::string& prefix) const;
    // Prints "ratio WHAT: N" with the given decimals when both benchmarks ran.
    void printRatio(const std::string& what, const std::string& over, const std::string& under,
                    int decimals = 2) const;

private:
    std::map<std::string, double> m_nanoseconds;
};
