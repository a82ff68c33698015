#pragma once
// The console report, keeping each benchmark's median real time so that a
// benchmark can print how it compares with its baseline after the report.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median")
                continue;
            medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            cpuMedians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            // A benchmark run with arguments is also kept as "name/args".
            if (!run.run_name.args.empty())
                medians_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters)
                counterMedians_[run.run_name.function_name + "/" + run.run_name.args + ":" + counter] = value;
        }
    }

protected:
    // 0 when the benchmark did not run; "name/args" for one of its arguments.
    double Median(const std::string& name) const
    {
        const auto found = medians_.find(name);
        return found == medians_.end() ? 0 : found->second;
    }
    // The same of the CPU time, which a busy machine disturbs less.
    double CpuMedian(const std::string& name) const
    {
        const auto found = cpuMedians_.find(name);
        return found == cpuMedians_.end() ? 0 : found->second;
    }
    // The median of a counter of "name/args"; 0 when it did not run.
    double CounterMedian(const std::string& nameArgs, const std::string& counter) const
    {
        const auto found = counterMedians_.find(nameArgs + ":" + counter);
        return found == counterMedians_.end() ? 0 : found->second.value;
    }
    // The ratio of two medians; 0 when either did not run.
    double Ratio(const std::string& ours, const std::string& reference) const
    {
        const double a = Median(ours);
        const double b = Median(reference);
        return a > 0 && b > 0 ? a / b : 0;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> cpuMedians_;
    std::map<std::string, benchmark::Counter> counterMedians_;
};
