/*
 * Turns the figures of a finished load run into a table for reading and a JSON object for scripts.
 * Both outputs take their per-kind figures from the same Rows and their derived rates from the
 * same helpers, so a kind added to Rows shows up in both. The rate helpers return 0 for a phase
 * that never ran instead of dividing by zero. Which optional parts appear depends on the mode and
 * on the samples that exist, and PerSession may be called only once HasMemory holds.
 */
#include "tools/loadgen/LoadReport.h"

#include <cstdio>
#include <vector>

namespace loadgen {

namespace {

struct Row {
    std::string Name;
    LatencySummary Figures;
};

// The table's rows: the connect, the login phase's kinds when it ran, then the mix.
std::vector<Row> Rows(const LoadSetup& setup, const LoadResult& result) {
    std::vector<Row> rows;
    // Each row is summarised over the length of its own phase, since connects, logins and measured
    // requests run for different times.
    rows.push_back({"connect+key", result.Stats.Connect.Summarise(std::chrono::duration<double>(result.ConnectSeconds))});
    if (setup.Mode->LogsIn) {
        // LoginSeconds counts from the first connect, so this span covers the connect ramp as well
        // as the logins.
        const std::chrono::duration<double> login(result.LoginSeconds);
        rows.push_back({"login", result.Stats.Login.Summarise(login)});
        rows.push_back({"register", result.Stats.Register.Summarise(login)});
        if (setup.Mode->CreatesCharacter) rows.push_back({"create", result.Stats.Create.Summarise(login)});
        if (!setup.Mode->Prepare.empty()) rows.push_back({"prepare", result.Stats.Prepare.Summarise(login)});
    }
    // Kinds runs parallel to Mix: the run sizes it to the mix before it creates a client, so index
    // i means the same kind in both.
    for (std::size_t i = 0; i < setup.Mode->Mix.size(); ++i)
        rows.push_back({std::string(setup.Mode->Mix[i].Name),
                        result.Stats.Kinds[i].Summarise(std::chrono::duration<double>(result.MeasuredSeconds))});
    return rows;
}

// Growth from the first sample to the idle one, spread over the open sessions: 10000 KB before and
// 18000 KB idle with 100 sessions give 80. Both samples are dereferenced unchecked, so HasMemory
// must hold first.
double PerSession(const ServerMemory& m) {
    return m.IdleSessions == 0 ? 0 : static_cast<double>(*m.IdleKb - *m.BeforeKb) / static_cast<double>(m.IdleSessions);
}

bool HasMemory(const ServerMemory& m) { return m.BeforeKb && m.IdleKb && m.IdleSessions > 0; }

// LoginSeconds stays 0 when the login wait was skipped, as after an early stop.
double LoginsPerSecond(const LoadResult& result) {
    return result.LoginSeconds > 0 ? static_cast<double>(result.LoggedIn) / result.LoginSeconds : 0;
}

// Successful requests of the kinds that change stored data, per second of the measured phase.
double WritesPerSecond(const LoadSetup& setup, const LoadResult& result) {
    // Only kinds of the mix count, so registrations and character creations are left out. 300 and
    // 200 writes in 20 s give 25 per second.
    std::uint64_t writes = 0;
    for (std::size_t i = 0; i < setup.Mode->Mix.size(); ++i)
        if (setup.Mode->Mix[i].Writes) writes += result.Stats.Kinds[i].Count();
    return result.MeasuredSeconds > 0 ? static_cast<double>(writes) / result.MeasuredSeconds : 0;
}

// Lets a mode without writing kinds leave the figure out instead of reporting 0.
bool HasWrites(const LoadSetup& setup) {
    for (const RequestKind& kind : setup.Mode->Mix)
        if (kind.Writes) return true;
    return false;
}

// Microseconds to milliseconds with two decimals: 1234 becomes 1.23.
std::string Ms(std::int64_t us) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(us) / 1000.0);
    return text;
}

std::string Kb(const std::optional<long>& kb) { return kb ? std::to_string(*kb) + " KB" : "?"; }

}  // namespace

void PrintReport(const RunDescription& run, const LoadSetup& setup, const LoadResult& result, std::ostream& out) {
    // Rate and Seconds are what was asked for; the time the phase really ran follows below the
    // table.
    out << "lumt-load: " << setup.Clients << " clients against " << run.Server << ", mode " << setup.Mode->Name << ", "
        << setup.Rate << " req/s for " << run.Seconds << " s" << (result.Interrupted ? " (interrupted)" : "") << "\n";
    out << "sessions: " << result.Keyed << " keyed, " << result.ConnectFailed << " failed to connect, "
        << result.ClosedByServer << " closed by the server\n\n";
    char line[160];
    // The rows below use the same column widths, so change both formats together.
    std::snprintf(line, sizeof line, "%-12s %9s %8s %9s %9s %9s %9s %10s\n", "kind", "count", "failed", "p50 ms",
                  "p90 ms", "p99 ms", "max ms", "per s");
    out << line;
    for (const Row& row : Rows(setup, result)) {
        const LatencySummary& f = row.Figures;
        // The strings made by Ms live until the call ends, so their pointers stay valid, and the
        // casts make the counters match %llu whatever their own width.
        std::snprintf(line, sizeof line, "%-12s %9llu %8llu %9s %9s %9s %9s %10.1f\n", row.Name.c_str(),
                      static_cast<unsigned long long>(f.Count), static_cast<unsigned long long>(f.Failures),
                      Ms(f.P50Us).c_str(), Ms(f.P90Us).c_str(), Ms(f.P99Us).c_str(), Ms(f.MaxUs).c_str(),
                      f.PerSecond);
        out << line;
    }
    out << "\nconnect phase " << result.ConnectSeconds << " s; measured phase " << result.MeasuredSeconds << " s\n";
    if (setup.Mode->LogsIn)
        out << "logins: " << result.LoggedIn << " ready in " << result.LoginSeconds << " s = " << LoginsPerSecond(result)
            << " per s (" << result.LoginFailed << " failed)\n";
    if (HasWrites(setup)) out << "stored writes: " << WritesPerSecond(setup, result) << " per s\n";
    // Without a server log neither branch prints; the second message means a log was given but
    // yielded no rate.
    if (const auto& c = result.ServerCommits)
        out << "server commits: " << c->CommitsPerSecond << " per s, storing " << c->WritesPerSecond
            << " requests per s (its stats lines over " << c->Seconds << " s)\n";
    else if (run.ReadsServerLog)
        out << "server commits: not measured (fewer than two stats lines in the server's log during the phase)\n";
    const ServerMemory& m = result.Memory;
    // One readable sample is enough for this line; the per-session figure needs the first and the
    // idle sample and an open session.
    if (m.BeforeKb || m.IdleKb || m.EndKb) {
        out << "server VmRSS: before " << Kb(m.BeforeKb) << ", idle " << Kb(m.IdleKb) << " (" << m.IdleSessions
            << " sessions), end " << Kb(m.EndKb) << "\n";
        if (HasMemory(m)) out << "per idle session: " << PerSession(m) << " KB\n";
    }
    if (!result.Stats.Problems.empty()) {
        out << "problems:\n";
        for (const auto& [why, count] : result.Stats.Problems) out << "  " << count << " x " << why << "\n";
    }
}

nlohmann::json ReportJson(const RunDescription& run, const LoadSetup& setup, const LoadResult& result) {
    nlohmann::json kinds = nlohmann::json::object();
    // Rows are keyed by name here, so names must be unique or a later row replaces an earlier one.
    // nlohmann::json sorts object keys, so the table's order is not kept.
    for (const Row& row : Rows(setup, result)) {
        const LatencySummary& f = row.Figures;
        kinds[row.Name] = {{"count", f.Count}, {"failed", f.Failures}, {"p50_ms", f.P50Us / 1000.0},
                           {"p90_ms", f.P90Us / 1000.0}, {"p99_ms", f.P99Us / 1000.0}, {"max_ms", f.MaxUs / 1000.0},
                           {"per_second", f.PerSecond}};
    }
    const ServerMemory& m = result.Memory;
    nlohmann::json memory = {{"idle_sessions", m.IdleSessions}};
    // A sample that could not be read leaves its key out, so scripts must test for it instead of
    // expecting 0.
    if (m.BeforeKb) memory["before_kb"] = *m.BeforeKb;
    if (m.IdleKb) memory["idle_kb"] = *m.IdleKb;
    if (m.EndKb) memory["end_kb"] = *m.EndKb;
    if (HasMemory(m)) memory["kb_per_idle_session"] = PerSession(m);
    nlohmann::json problems = nlohmann::json::object();
    for (const auto& [why, count] : result.Stats.Problems) problems[why] = count;
    nlohmann::json report = {
        {"server", run.Server},
        {"mode", setup.Mode->Name},
        {"clients", setup.Clients},
        {"rate", setup.Rate},
        {"seconds", run.Seconds},
        {"interrupted", result.Interrupted},
        {"keyed", result.Keyed},
        {"connect_failed", result.ConnectFailed},
        {"closed_by_server", result.ClosedByServer},
        {"connect_seconds", result.ConnectSeconds},
        {"measured_seconds", result.MeasuredSeconds},
        {"kinds", kinds},
        {"server_memory", memory},
        {"problems", problems},
    };
    // The keys from here on are conditional: login figures need a mode that logs in, writes need a
    // writing kind, commits need a measured rate.
    if (setup.Mode->LogsIn) {
        report["logged_in"] = result.LoggedIn;
        report["login_failed"] = result.LoginFailed;
        report["login_seconds"] = result.LoginSeconds;
        report["logins_per_second"] = LoginsPerSecond(result);
    }
    if (HasWrites(setup)) report["writes_per_second"] = WritesPerSecond(setup, result);
    if (const auto& c = result.ServerCommits)
        report["server_commits"] = {{"commits_per_second", c->CommitsPerSecond},
                                    {"writes_per_second", c->WritesPerSecond},
                                    {"seconds", c->Seconds}};
    return report;
}

}  // namespace loadgen
