// A console reporter that keeps each benchmark's real time, so a program can
// print its case beside the reference it was run with.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class TimeRatios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.iterations > 0) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // One line for every run whose name starts with subject, against every
    // run whose name starts with reference; with a suffix, only the runs whose
    // names end with it ("_median" of repeated runs).
    void print(const std::string& subject, const std::string& reference, const std::string& suffix = {}) const {
        const auto ends = [&](const std::string& name) {
            return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        for (const auto& [name, value] : times_)
            if (name.rfind(subject, 0) == 0 && ends(name))
                for (const auto& [refName, refValue] : times_)
                    if (refName.rfind(reference, 0) == 0 && ends(refName) && refValue > 0)
                        std::printf("%-32s %.2f x the time of %s%s\n", subject.c_str(), value / refValue,
                                    reference.c_str(), suffix.c_str());
    }

private:
    std::map<std::string, double> times_;
};
