// lumt-load: the load generator for lumt-server. Many clients speak the
// game's own protocol at once; the report gives reply times per request
// kind, the connect and login pace, the server's memory per session and,
// from its log, its commits per second.
#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "base/config/BuildSettings.h"
#include "net/wire/NetSettings.h"
#include "tools/loadgen/LoadReport.h"
#include "tools/loadgen/LoadRun.h"

namespace {

// Returned for options that do not parse, an unknown mode or a server that does not resolve;
// kCannotRun is for settings that cannot be read or a JSON file that cannot be written.
constexpr int kBadOptions = 2;
constexpr int kCannotRun = 1;
constexpr int kInterrupted = 130;  // as a shell reports a program ended by SIGINT
// Descriptors beyond one per client: the threads' event queues, the settings file, the JSON file, the console.
constexpr rlim_t kSpareFiles = 64;

// Set by the signal handler and handed to the run, whose threads may look at it at the same time,
// hence atomic.
std::atomic<bool> g_Stop{false};

extern "C" void OnSignal(int) { g_Stop = true; }

struct Options {
    std::string Server = "127.0.0.1:7777";
    std::size_t Clients = 5000;
    double RampPerSecond = 1000;
    double Rate = 1000;
    double Seconds = 20;
    std::string Mode = "ping";
    std::string AccountPrefix = "load";
    std::string Password = "load-test-password";
    long ServerPid = 0;
    std::string JsonFile;
    std::string ServerLog;
    std::size_t PerAddress = 8;
    // hardware_concurrency may return 0 when the count is unknown, so the outer max keeps at least
    // one thread: 16 cores give 4, 2 give 2, an unknown count gives 1.
    unsigned Threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::string SettingsFile = LUMT_BUILD_SETTINGS;
};

// Hands the code back so that main can report and return in one statement.
int Fail(int code, const std::string& message) {
    std::cerr << "lumt-load: " << message << "\n";
    return code;
}

// The soft limit on open files raised to the hard one; says so when even that is short of need.
void RaiseFileLimit(rlim_t need) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // A process may raise its soft limit as far as the hard one without special rights.
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::cerr << "lumt-load: cannot raise the open-file limit\n";
    }
    // Only a warning, the run goes on: 5000 clients need 5064 descriptors, so a hard limit of 4096
    // is reported here.
    if (limit.rlim_cur < need)
        std::cerr << "lumt-load: open-file limit " << limit.rlim_cur << " is below the " << need
                  << " this run needs; clients beyond it will fail to connect (raise the hard limit, ulimit -Hn)\n";
}

// The bad frames the codec reports from any I/O thread: how many, and the first text.
class CodecErrors {
public:
    void Add(const std::string& text) {
        // The count and the first text change under one lock, so the text kept is the one that
        // took the count from 0 to 1.
        const std::lock_guard lock(m_Lock);
        if (m_Count++ == 0) m_First = text;
    }
    void Print(std::ostream& out) const {
        const std::lock_guard lock(m_Lock);
        if (m_Count > 0) out << "codec errors: " << m_Count << ", the first: " << m_First << "\n";
    }

private:
    // Mutable because Print is const and still has to lock.
    mutable std::mutex m_Lock;
    std::size_t m_Count = 0;
    std::string m_First;
};

// host:port as an IPv4 endpoint; nothing, with error set, when it is not one.
std::optional<asio::ip::tcp::endpoint> Resolve(const std::string& server, std::string& error) {
    // The last colon splits host from port; ":7777" and "localhost:" are refused because one side
    // is empty.
    const std::size_t colon = server.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == server.size()) {
        error = "--server wants HOST:PORT, got " + server;
        return std::nullopt;
    }
    // The context is never run: the resolve below blocks until it has its answer.
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    asio::error_code failed;
    // Asking for v4 keeps IPv6 results out, and the error_code overload reports a failure without
    // throwing.
    const auto found = resolver.resolve(asio::ip::tcp::v4(), server.substr(0, colon), server.substr(colon + 1), failed);
    if (failed || found.empty()) {
        error = "cannot resolve " + server + (failed ? ": " + failed.message() : "");
        return std::nullopt;
    }
    return found.begin()->endpoint();
}

std::string ModeNames() {
    std::string names;
    // The separator goes before each name but the first, giving "ping|login|loads|features".
    for (const loadgen::LoadMode& mode : loadgen::LoadModes()) names += (names.empty() ? "" : "|") + std::string(mode.Name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"lumt-load - many game clients against lumt-server, with reply times and memory per session"};
    cli.add_option("--server", o.Server, "HOST:PORT of the server")->capture_default_str();
    cli.add_option("--clients", o.Clients, "Concurrent clients")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--ramp-per-second", o.RampPerSecond, "Connects started per second")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--rate", o.Rate, "Requests per second of all clients together in the measured phase")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--seconds", o.Seconds, "Length of the measured phase")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--mode", o.Mode, "What the clients do: " + ModeNames())->capture_default_str();
    cli.add_option("--account-prefix", o.AccountPrefix, "Accounts are PREFIX0 .. PREFIX<clients-1>")->capture_default_str();
    cli.add_option("--password", o.Password, "Password of every load account")->capture_default_str();
    // The check applies to a value given on the command line, so the default 0 can stay for a run
    // without a pid.
    cli.add_option("--server-pid", o.ServerPid, "Sample this process's VmRSS (the server's) for memory per session")
        ->check(CLI::PositiveNumber);
    cli.add_option("--json", o.JsonFile, "Write the results to this file as JSON too");
    cli.add_option("--server-log", o.ServerLog, "The server's log: its stats lines give its commits per second")
        ->check(CLI::ExistingFile);
    cli.add_option("--per-address", o.PerAddress, "Clients per loopback source address (127.0.0.2, .3, ...)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--threads", o.Threads, "I/O threads of the generator")->check(CLI::Range(1u, 64u))->capture_default_str();
    cli.add_option("--settings", o.SettingsFile, "Build settings file (default key, cipher, registration code)")
        ->check(CLI::ExistingFile)
        ->capture_default_str();
    try {
        // Help arrives as an exception too, and its type derives from ParseError, so it has to be
        // caught first or asking for help would end as a bad option.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(kBadOptions, e.what());
    }

    // The mode is looked up after parsing instead of by an option check. The pointer leads into
    // LoadModes' static table, so it stays valid for the whole run.
    const loadgen::LoadMode* mode = loadgen::FindLoadMode(o.Mode);
    if (!mode) return Fail(kBadOptions, "--mode must be one of " + ModeNames() + ", got " + o.Mode);
    std::string error;
    const auto server = Resolve(o.Server, error);
    if (!server) return Fail(kBadOptions, error);
    const auto build = BuildSettings::Read(o.SettingsFile, error);
    if (!build) return Fail(kCannotRun, error);
    // Raised before the run opens its first connection, since each client takes a descriptor.
    RaiseFileLimit(static_cast<rlim_t>(o.Clients) + kSpareFiles);

    // Declared before the codec, whose callback refers to it, so it is destroyed after the codec.
    CodecErrors codecErrors;
    const MessageCipher cipher(build->Salt, build->IV);
    const FrameCodec codec(cipher, NetSettings{}.MaxFrameBytes,
                           [&codecErrors](const std::string& text) { codecErrors.Add(text); });
    loadgen::LoadSetup setup;
    // The setup keeps only the address; the codec is a local of main and outlives the run.
    setup.Codec = &codec;
    setup.PublicKey = build->PublicKey;
    setup.RegisterCode = build->RegisterCode;
    setup.Version = LUMT_VERSION;
    setup.AccountPrefix = o.AccountPrefix;
    setup.Password = o.Password;
    setup.Server = *server;
    // Loopback source addresses can only reach a loopback server. At 8 clients an address, 5000
    // clients spread over 625 of them.
    setup.BindSource = server->address().is_loopback();
    setup.PerAddress = o.PerAddress;
    setup.Clients = o.Clients;
    setup.Rate = o.Rate;
    setup.Mode = mode;
    // Both lists follow the order of the mode's table, so one index means the same kind in each.
    // For features the weights are 2, 2, 2, 1, 5, 1, 1, and the last three continue a chain.
    setup.Weights = loadgen::MixWeights(*mode);
    setup.Continues = loadgen::MixContinues(*mode);
    if (!setup.BindSource) std::cerr << "lumt-load: the server is not on loopback; clients connect from one address\n";

    // Until here a signal ends the program at once; from here on it only sets the flag, so the
    // results gathered so far can still be reported.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const loadgen::LoadPacing pacing{o.Threads, o.RampPerSecond, o.Seconds, o.ServerPid, o.ServerLog};
    // The run is given cerr and the report goes to cout, so redirecting standard output catches
    // the report alone.
    const loadgen::LoadResult result = loadgen::LoadRun(setup, pacing).Run(g_Stop, std::cerr);

    const loadgen::RunDescription run{o.Server, o.Seconds, !o.ServerLog.empty()};
    loadgen::PrintReport(run, setup, result, std::cout);
    codecErrors.Print(std::cout);
    if (!o.JsonFile.empty()) {
        std::ofstream json(o.JsonFile);
        json << loadgen::ReportJson(run, setup, result).dump(2) << "\n";
        // One test covers a file that did not open as well, since writing to it leaves the stream
        // failed.
        if (!json) return Fail(kCannotRun, "cannot write " + o.JsonFile);
    }
    // An interrupted run has printed its report and written its JSON by now; only the exit code
    // differs.
    return result.Interrupted ? kInterrupted : 0;
}
