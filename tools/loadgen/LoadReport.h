#pragma once
// The figures of a load run for people (a table) and for scripts (JSON).
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/loadgen/LoadRun.h"

namespace loadgen {

/// What the run was asked to do beyond its setup, for the report's heading.
struct RunDescription {
    std::string Server;  // host:port as given
    double Seconds = 0;  // the measured phase asked for
    bool ReadsServerLog = false;  // the server's log was given for its commit counts
};

/// Writes the readable table of result to out.
void PrintReport(const RunDescription& run, const LoadSetup& setup, const LoadResult& result, std::ostream& out);
/// The same figures as JSON.
nlohmann::json ReportJson(const RunDescription& run, const LoadSetup& setup, const LoadResult& result);

}  // namespace loadgen
