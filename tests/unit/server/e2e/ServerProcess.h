// A lumt-server process for the end-to-end tests: spawned on a loopback
// port with its own data folder, its log read through a pipe on a thread
// (the port it listens on, and lines the tests count), stopped, killed hard
// and started again on the same data. The process never outlives the
// object.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/unit/platform/PlatformTestSupport.h"

namespace e2e {

/// Real-time budget of every wait on the server, generous for the sanitizer build (seconds).
inline constexpr double kBudgetSec = 20.0;

/// A loopback port free at the moment of the call, outside the range the kernel hands to port 0, for a server
/// (or peer) that must come back on the same port.
int FreeLoopbackPort();

struct ServerOptions {
    /// Further command-line arguments, after --port and --data-dir.
    std::vector<std::string> Args;
    /// The data folder; empty: a fresh temporary one, removed with the object.
    std::filesystem::path DataDir;
    /// 0: any free port, learnt from the log line "event=listening ... port=N".
    int Port = 0;
};

class ServerProcess {
public:
    explicit ServerProcess(ServerOptions options = {});
    /// Kills a process still running.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Spawns the server and waits until it listens; false when it ends or stays silent for kBudgetSec.
    bool Start();
    /// Asks the server to stop (SIGTERM) and waits; its exit status (128 + signal when a signal ended it,
    /// or when it had to be killed after kBudgetSec).
    int Stop();
    /// Ends the server at once (SIGKILL), as a crash would, and waits for it.
    void Kill();
    /// Kills a running server, then starts it again on the same data folder (and the fixed port, if one
    /// was given).
    bool Restart();

    bool Running() const { return m_Pid > 0; }
    /// The port of the last start.
    int Port() const { return m_Port; }
    const std::filesystem::path& DataDir() const { return m_DataDir; }

    /// How many log lines so far, over every start, contain part.
    std::size_t Count(std::string_view part) const;
    /// Waits until Count(part) reaches n, within kBudgetSec; false when it does not.
    bool WaitForCount(std::string_view part, std::size_t n);
    /// The whole log so far, for failure messages.
    std::string Log() const;

private:
    void ReadLog(int fd);
    int Reap(bool hard);
    int ListeningPort(std::size_t fromLine) const;

    ServerOptions m_Options;
    std::unique_ptr<platform_test::TempDir> m_OwnDir;
    std::filesystem::path m_DataDir;
    pid_t m_Pid = -1;
    int m_Port = 0;
    int m_LastStatus = -1;
    std::thread m_Reader;

    mutable std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<std::string> m_Lines;
    bool m_LogEnded = true;
};

}  // namespace e2e
