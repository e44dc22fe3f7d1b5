#pragma once
// Collects each benchmark's time while printing the usual console report, so a benchmark can end
// with ratios of figures measured side by side in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // A benchmark's time ("Name" or "Name/arg"): the median of its repetitions when they were
    // aggregated, else its best run, the one least disturbed by the rest of the machine.
    double real(const std::string& name) const;
    double cpu(const std::string& name) const;

    // a / b, or 0 when either is missing.
    double ratio(const std::string& a, const std::string& b) const;
    double cpuRatio(const std::string& a, const std::string& b) const;

    std::set<std::string> names() const;

    // The heading of the ratio lines, then one line each: label, a / b by wall and by CPU time
    // (wall is what a user waits for; on a busy machine the CPU time of this process is the
    // steadier figure), and the bar it is held to.
    static void printRatioHeading();
    void printRatio(const char* label, const std::string& a, const std::string& b, const char* bar = "") const;

private:
    std::map<std::string, double> m_real;
    std::map<std::string, double> m_cpu;
    std::set<std::string> m_fromMedian;
};
