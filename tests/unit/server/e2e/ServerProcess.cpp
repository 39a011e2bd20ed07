/*
 * Runs the server binary as a child process and turns its output into a list of lines that tests
 * can wait on. Start joins the child's stdout and stderr to one pipe, and a reader thread moves
 * that pipe into m_Lines until it ends; the start, the waits and the counts all work from those
 * lines, shared under m_Lock and announced through m_Changed. The process id, port and last status
 * are outside the lock, so the calls that start and end the process belong on one thread. Each
 * ending goes through Reap, which also joins the reader, so the next Start can assign a new
 * thread.
 */
#include "tests/unit/server/e2e/ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <regex>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline() {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kBudgetSec));
}

// Follows the shell's convention: exit code 0 gives 0, an end by SIGKILL (9) gives 137 and one by
// SIGTERM (15) gives 143.
int ExitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The spawn's own file actions and attributes, released however the spawn ends.
class SpawnSetup {
public:
    // The child carries the actions out in the order they are added. The dup2 copies lose the
    // close-on-exec flag that logFd has, so the server keeps the pipe only as its stdout and
    // stderr.
    SpawnSetup(int logFd) {
        posix_spawn_file_actions_init(&m_Files);
        posix_spawn_file_actions_addopen(&m_Files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&m_Files, logFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&m_Files, logFd, STDERR_FILENO);
        posix_spawnattr_init(&m_Attributes);
        // The test runner may block or ignore signals; the server must see SIGTERM and SIGPIPE as usual.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&m_Attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // An ignored signal stays ignored across exec, so these are put back to their default
        // action by name.
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&m_Attributes, &defaults);
        // Without these flags the mask and the default set above would be stored but not applied.
        posix_spawnattr_setflags(&m_Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&m_Files);
        posix_spawnattr_destroy(&m_Attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* Files() const { return &m_Files; }
    const posix_spawnattr_t* Attributes() const { return &m_Attributes; }

private:
    posix_spawn_file_actions_t m_Files;
    posix_spawnattr_t m_Attributes;
};

}  // namespace

namespace {

// Whether port could be bound on loopback just now.
bool BindsOnLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

int FreeLoopbackPort() {
    // Below the kernel's ephemeral range (32768 and up by default), where every server started with port 0
    // lands: one of those, started by a test running beside this one, would otherwise be free to take the
    // port while this test's server is down, and its client would reconnect to a stranger.
    constexpr int kFirst = 20000;
    constexpr int kCount = 12000;
    // A random start keeps tests running side by side from probing the same ports in the same
    // order.
    const int start = static_cast<int>(std::random_device{}() % kCount);
    for (int i = 0; i < kCount; ++i) {
        // Wraps inside 20000 to 31999: with start 11999 the first try is 31999 and the second
        // 20000.
        const int port = kFirst + (start + i) % kCount;
        if (BindsOnLoopback(port)) return port;
    }
    return 0;
}

ServerProcess::ServerProcess(ServerOptions options) : m_Options(std::move(options)) {
    if (m_Options.DataDir.empty()) {
        m_OwnDir = std::make_unique<platform_test::TempDir>();
        // Only names the folder; nothing here creates it.
        m_DataDir = m_OwnDir->Path() / "data";
    } else {
        m_DataDir = m_Options.DataDir;
    }
}

// Reap joins the reader too, which must happen before m_Reader is destroyed: destroying a joinable
// std::thread ends the test program.
ServerProcess::~ServerProcess() { Kill(); }

bool ServerProcess::Start() {
    if (Running()) return false;
    int pipeFds[2];
    // Close-on-exec keeps other child processes from inheriting the write end, which would hold
    // the pipe open after the server's death.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;

    std::vector<std::string> args = {LUMT_SERVER_BIN, "--port", std::to_string(m_Options.Port), "--data-dir",
                                     m_DataDir.string()};
    args.insert(args.end(), m_Options.Args.begin(), m_Options.Args.end());
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::size_t fromLine = 0;
    {
        // Lines of earlier starts stay in m_Lines, so the search for the port begins after them;
        // otherwise a restart would find the old port. m_LogEnded must be false before the wait
        // below, or that wait would return at once.
        std::lock_guard lock(m_Lock);
        fromLine = m_Lines.size();
        m_LogEnded = false;
    }
    int spawned = 0;
    {
        const SpawnSetup setup(pipeFds[1]);
        // The parent's write end is closed right after this, whatever the outcome, because the
        // reader sees the end of the log only once no write end is left. posix_spawn returns the
        // error number itself, hence strerror(spawned).
        spawned = ::posix_spawn(&m_Pid, argv[0], setup.Files(), setup.Attributes(), argv.data(), environ);
    }
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        m_Pid = -1;
        std::lock_guard lock(m_Lock);
        m_Lines.push_back("cannot spawn " + args[0] + ": " + std::strerror(spawned));
        m_LogEnded = true;
        return false;
    }
    m_Reader = std::thread(&ServerProcess::ReadLog, this, pipeFds[0]);

    std::unique_lock lock(m_Lock);
    m_Changed.wait_until(lock, Deadline(), [&] { return m_LogEnded || ListeningPort(fromLine) > 0; });
    m_Port = ListeningPort(fromLine);
    // Reap joins the reader, which needs m_Lock for its last lines, so holding the lock here would
    // deadlock.
    lock.unlock();
    if (m_Port > 0) return true;
    Reap(true);
    return false;
}

int ServerProcess::Stop() { return Reap(false); }

void ServerProcess::Kill() { Reap(true); }

bool ServerProcess::Restart() {
    Kill();
    return Start();
}

int ServerProcess::Reap(bool hard) {
    // With no process to end, a repeated call gives the last status again, or -1 if none has ended
    // yet.
    if (!Running()) return m_LastStatus;
    int status = 0;
    ::kill(m_Pid, hard ? SIGKILL : SIGTERM);
    const auto deadline = Deadline();
    pid_t done = 0;
    // A hard end blocks in waitpid, as SIGKILL cannot be caught; a soft one polls every 5 ms so
    // that the deadline can cut it short.
    while ((done = ::waitpid(m_Pid, &status, hard ? 0 : WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {  // deaf to SIGTERM
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, &status, 0);
    }
    m_LastStatus = ExitStatus(status);
    m_Pid = -1;
    if (m_Reader.joinable()) m_Reader.join();  // the pipe ends with the process
    return m_LastStatus;
}

// A read may stop in the middle of a line, so the rest waits in pending until its newline arrives:
// "event=li" and then "stening\n" become one line. At the end of the pipe an unfinished last line
// is kept as well.
void ServerProcess::ReadLog(int fd) {
    std::string pending;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(chunk, static_cast<std::size_t>(n));
        std::size_t end = 0;
        std::lock_guard lock(m_Lock);
        while ((end = pending.find('\n')) != std::string::npos) {
            m_Lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
        m_Changed.notify_all();
    }
    ::close(fd);
    std::lock_guard lock(m_Lock);
    if (!pending.empty()) m_Lines.push_back(pending);
    m_LogEnded = true;
    m_Changed.notify_all();
}

// The caller must hold m_Lock. A line "event=listening port=20017" gives 20017, and 0 means that
// no such line has come yet.
int ServerProcess::ListeningPort(std::size_t fromLine) const {
    static const std::regex listening(R"(event=listening .*port=(\d+))");
    for (std::size_t i = fromLine; i < m_Lines.size(); ++i) {
        std::smatch match;
        if (std::regex_search(m_Lines[i], match, listening)) return std::stoi(match[1].str());
    }
    return 0;
}

std::size_t ServerProcess::Count(std::string_view part) const {
    std::lock_guard lock(m_Lock);
    return static_cast<std::size_t>(std::count_if(
        m_Lines.begin(), m_Lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

bool ServerProcess::WaitForCount(std::string_view part, std::size_t n) {
    const auto deadline = Deadline();
    while (Count(part) < n && Clock::now() < deadline) {
        // Count takes the lock itself, so a line can arrive between the count and this wait, its
        // notification unheard. The 50 ms cap makes the loop count again soon after.
        std::unique_lock lock(m_Lock);
        m_Changed.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)));
    }
    return Count(part) >= n;
}

std::string ServerProcess::Log() const {
    std::lock_guard lock(m_Lock);
    std::string text;
    for (const std::string& line : m_Lines) text += line + "\n";
    return text;
}

}  // namespace e2e
