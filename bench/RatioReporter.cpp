/*
 * Keeps one wall and one CPU time per benchmark while results pass on to the console, then works
 * out ratios from them. ReportRuns fills both maps under the same key, so the lookups have figures
 * only after the benchmarks have run. An unrecorded name reads as 0.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

// Suffixes such as min_time and repeats are left out, so BM_ChartYear/min_time:1.000/repeats:3 is
// stored as BM_ChartYear.
std::string keyOf(const benchmark::BenchmarkReporter::Run& run)
{
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

double lookUp(const std::map<std::string, double>& times, const std::string& name)
{
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
}

double divide(double a, double b)
{
    return a > 0 && b > 0 ? a / b : 0.0;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const std::string key = keyOf(run);
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name != "median")
                continue;
            // Blocks later plain runs of this key: runs of 5, 3 and 4 leave 3, then their median
            // sets 4.
            m_fromMedian.insert(key);
            m_real[key] = run.GetAdjustedRealTime();
            m_cpu[key] = run.GetAdjustedCPUTime();
        } else if (!m_fromMedian.count(key)) {
            // Called once per map, so the best wall and best CPU time may come from different
            // runs.
            auto keepBest = [&](std::map<std::string, double>& times, double t) {
                const auto it = times.find(key);
                times[key] = it == times.end() ? t : std::min(it->second, t);
            };
            keepBest(m_real, run.GetAdjustedRealTime());
            keepBest(m_cpu, run.GetAdjustedCPUTime());
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::real(const std::string& name) const
{
    return lookUp(m_real, name);
}

double RatioReporter::cpu(const std::string& name) const
{
    return lookUp(m_cpu, name);
}

// Times stay in each benchmark's own unit, so a and b must be registered with the same one.
double RatioReporter::ratio(const std::string& a, const std::string& b) const
{
    return divide(real(a), real(b));
}

double RatioReporter::cpuRatio(const std::string& a, const std::string& b) const
{
    return divide(cpu(a), cpu(b));
}

std::set<std::string> RatioReporter::names() const
{
    std::set<std::string> out;
    for (const auto& entry : m_real)
        out.insert(entry.first);
    return out;
}

void RatioReporter::printRatioHeading()
{
    std::printf("\n  %-40s %7s  %7s  %s\n", "Ratios", "wall", "cpu", "bar");
}

// Column widths match the heading's; a label over 40 characters is not cut but shifts its row
// right.
void RatioReporter::printRatio(const char* label, const std::string& a, const std::string& b, const char* bar) const
{
    std::printf("  %-40s %7.3f  %7.3f  %s\n", label, ratio(a, b), cpuRatio(a, b), bar);
}
