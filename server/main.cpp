// lumt-server: the reference game server. Speaks the client's protocol on
// one address, keeps its data in one SQLite file in --data-dir, and stops
// cleanly on SIGINT or SIGTERM.
#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/config/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "server/auth/PasswordHasher.h"
#include "server/game/GameHandlers.h"
#include "server/game/GameService.h"
#include "server/game/ServerTables.h"
#include "server/game/tasks/CdkCodes.h"
#include "server/net/EventLog.h"
#include "server/net/GameServer.h"
#include "server/storage/Checkpointer.h"
#include "server/storage/DataFolder.h"
#include "server/storage/Migrations.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteDatabase.h"
#include "tables/ConfigTables.h"

namespace {

constexpr int kBadOptions = 2;
constexpr int kCannotStart = 1;

struct Options {
    std::string host = "127.0.0.1";
    int port = 7777;
    std::string dataDir;
    std::string buildSettings = LUMT_BUILD_SETTINGS;
    std::string serverSettings;
    std::string contentDir;
    std::string logLevel = "info";
    bool allowPlatformLogin = false;
    bool developer = false;
    std::uint64_t seed = 0;
    bool seeded = false;
    std::int64_t clockOffsetSeconds = 0;
    unsigned workers = 0;
    std::vector<std::string> addCdk;  // CODE REWARD [MAX_TOTAL] [PER_CHARACTER] [VALID_FROM] [VALID_TO]
};

int Fail(int code, const std::string& message) {
    std::cerr << "lumt-server: " << message << "\n";
    return code;
}

std::string DefaultContentDir() {
    const std::string roots = LUMT_CONTENT_DIRS;
    return roots.substr(0, roots.find(':'));
}

/// Holds the data folder for this process: two servers writing one database would each answer from a
/// state the other changes. The lock goes with the process, however it ends.
class DataDirLock {
public:
    explicit DataDirLock(const std::filesystem::path& dir)
        : m_Fd(::open((dir / "lumt.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
    ~DataDirLock() {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    /// Takes the lock; false when another process holds it.
    bool Take() { return m_Fd >= 0 && ::flock(m_Fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_Fd;
};

/// Makes the data folder its owner's alone and logs each path it had to narrow, which happens once: the
/// next start finds them private.
bool MakeDataDirPrivate(const std::string& dir, std::string& error) {
    const auto narrowed = MakePrivateDataFolder(dir, error);
    if (!narrowed) return false;
    for (const NarrowedPath& path : *narrowed) {
        char was[8];
        std::snprintf(was, sizeof was, "%04o", static_cast<unsigned>(path.Was));
        LogEvent(engine::LogLevel::Warn, "data_narrowed", {{"path", path.Path.string()}, {"was", was}});
    }
    return true;
}

/// Lets the server hold as many connections as the system allows it.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        LogEvent(engine::LogLevel::Warn, "file_limit", {{"error", std::generic_category().message(errno)}});
}

/// Keeps the heap from growing a page run at a time. Each password hash maps and unmaps its own 64 MiB, and
/// every such call holds the process's address-space lock; the I/O thread's small allocations, each growing
/// the heap with brk behind that lock, stalled new connections for seconds during a burst of logins. A 64 MiB
/// pad costs address space only: pages are touched when used.
void TuneAllocator() {
#ifdef __GLIBC__
    constexpr int kTopPad = 64 << 20;
    constexpr int kMmapThreshold = 32 << 20;  // a fixed pad turns off glibc's own threshold growth: keep its ceiling
    if (mallopt(M_TOP_PAD, kTopPad) == 0 || mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 0)
        LogEvent(engine::LogLevel::Warn, "allocator_tuning", {{"error", "mallopt refused"}});
#endif
}

/// Password hashing threads: by default all cores but two, which stay for the I/O and the game logic.
unsigned Workers(const Options& o) {
    if (o.workers != 0) return o.workers;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 3 ? cores - 2 : 1;
}

/// The server settings: the file's, or the defaults, with the switches of the command line on top.
std::optional<ServerSettings> Settings(const Options& o, std::string& error) {
    std::optional<ServerSettings> settings =
        o.serverSettings.empty() ? std::optional<ServerSettings>(ServerSettings{})
                                 : ServerSettings::Read(o.serverSettings, error);
    if (!settings) return std::nullopt;
    if (o.allowPlatformLogin) settings->Login.AllowPlatformLogin = true;
    if (o.developer) settings->Developer = true;
    return settings;
}

int Serve(const Options& o, const BuildSettings& build, const ServerSettings& settings) {
    std::string error;
    const std::unique_ptr<ConfigTables> tables = LoadServerTables(o.contentDir, error);
    if (!tables) return Fail(kCannotStart, error);
    if (const std::string mismatch = SettingsMismatch(settings, *tables); !mismatch.empty())
        return Fail(kBadOptions, mismatch);

    const std::filesystem::path dbFile = std::filesystem::path(o.dataDir) / "lumt.db";
    std::unique_ptr<SqliteDatabase> db;
    try {
        db = std::make_unique<SqliteDatabase>(dbFile.string());
        ApplyMigrations(*db, GameMigrations());
    } catch (const std::exception& e) {
        return Fail(kCannotStart, "cannot open the database " + dbFile.string() + ": " + e.what());
    }

    const Checkpointer checkpointer(*db, dbFile.string());

    ServerClock clock;
    clock.SetOffsetMs(o.clockOffsetSeconds * 1000);
    engine::Random random(o.seeded ? o.seed : static_cast<std::uint64_t>(clock.NowMs()));
    ServerWorld world{*db, *tables, settings, clock, random};
    const PasswordHasher hasher;

    ServerConfig config;
    config.PublicKey = build.PublicKey;
    config.Salt = build.Salt;
    config.IV = build.IV;
    config.Version = settings.ClientVersion;
    config.IdleLimit = std::chrono::seconds(settings.Connection.IdleSeconds);
    config.KeyExchangeLimit = std::chrono::milliseconds(settings.Connection.KeyExchangeMs);
    config.FrameLimit = std::chrono::milliseconds(settings.Connection.FrameMs);
    config.MaxQueuedBytes = static_cast<std::size_t>(settings.Connection.MaxQueuedBytes);
    config.MaxConnectionsPerAddress = settings.Connection.MaxPerAddress;
    try {
        GameServer server(std::move(config), o.host, static_cast<std::uint16_t>(o.port));
        GameService service(world, BuildGameHandlers(hasher, build.RegisterCode, settings), server, Workers(o));
        server.Attach(service);
        asio::signal_set signals(server.Io(), SIGINT, SIGTERM);
        signals.async_wait([&server](const asio::error_code& failed, int signal) {
            if (failed) return;
            LogEvent(engine::LogLevel::Info, "stopping", {{"signal", signal}});
            server.Stop();
        });
        service.Start();
        server.Run();
        service.Stop();  // finishes and stores what was handed over
    } catch (const std::system_error& e) {
        return Fail(kCannotStart, "cannot listen on " + o.host + ":" + std::to_string(o.port) + ": " + e.what());
    }
    LogEvent(engine::LogLevel::Info, "stopped", {});
    return 0;
}

/// Writes one redeem code into the data folder's database and exits; a running server may keep serving, as
/// it reads the codes afresh for every redemption.
int AddCdk(const Options& o) {
    std::string error;
    const auto code = ParseCdkArguments(o.addCdk, error);
    if (!code) return Fail(kBadOptions, error);
    const std::unique_ptr<ConfigTables> tables = LoadServerTables(o.contentDir, error);
    if (!tables) return Fail(kCannotStart, error);
    const std::filesystem::path dbFile = std::filesystem::path(o.dataDir) / "lumt.db";
    try {
        SqliteDatabase db(dbFile.string());
        ApplyMigrations(db, GameMigrations());
        Transaction transaction(db);
        error = AddCdkCode(db, *tables, *code);
        if (!error.empty()) return Fail(kBadOptions, error);
        transaction.Commit();
    } catch (const std::exception& e) {
        return Fail(kCannotStart, "cannot add the redeem code to " + dbFile.string() + ": " + e.what());
    }
    std::cout << "lumt-server: added the redeem code " << code->Code << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever the server makes is its owner's alone from the moment it exists. A umask rather than a chmod
    // after the fact: SQLite makes the database's -wal and -shm files when it needs them, so a chmod would
    // always come after a moment they were open to others, and the umask covers every file of every part of
    // the server. Files an older server made are narrowed once at start (MakeDataDirPrivate); the database
    // file above all, as SQLite gives the -wal and -shm it makes the database's own mode, whatever the umask.
    ::umask(077);
    Options o;
    o.contentDir = DefaultContentDir();
    CLI::App cli{"lumt-server - the reference game server"};
    cli.add_option("--host", o.host, "Address to listen on")->capture_default_str();
    cli.add_option("--port", o.port, "TCP port to listen on (0: any free port, logged)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    cli.add_option("--data-dir", o.dataDir, "Folder for the server's data (the database lumt.db)")->required();
    cli.add_option("--settings", o.buildSettings, "Build settings file shared with the client")
        ->check(CLI::ExistingFile)
        ->capture_default_str();
    cli.add_option("--config", o.serverSettings, "The server's own settings (JSON); defaults when left out")
        ->check(CLI::ExistingFile);
    cli.add_option("--content", o.contentDir, "Content folder with the game tables (ResConfig)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    const std::map<std::string, engine::LogLevel> levels{
        {"info", engine::LogLevel::Info}, {"warn", engine::LogLevel::Warn}, {"error", engine::LogLevel::Error}};
    cli.add_option("--log-level", o.logLevel, "Lowest level written to the console: info, warn or error")
        ->check(CLI::IsMember({"info", "warn", "error"}))
        ->capture_default_str();
    cli.add_flag("--allow-platform-login", o.allowPlatformLogin,
                 "Accept platform logins (their user id cannot be verified here)");
    cli.add_flag("--dev", o.developer, "Answer the developer (GM) messages for every account");
    const CLI::Option* seed = cli.add_option("--seed", o.seed, "Seed of the game's random rolls (tests replay them)");
    cli.add_option("--clock-offset", o.clockOffsetSeconds, "Seconds to move the server's clock (tests of daily rules)");
    cli.add_option("--workers", o.workers, "Threads for password hashing (0: all cores but two)")->capture_default_str();
    cli.add_option("--add-cdk", o.addCdk,
                   "Add a redeem code and exit: CODE REWARD [MAX_TOTAL] [PER_CHARACTER] [VALID_FROM] [VALID_TO]")
        ->expected(2, 6);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(kBadOptions, e.what());
    }
    o.seeded = seed->count() > 0;
    engine::Log::SetConsoleLevel(levels.at(o.logLevel));

    std::string error;
    if (!MakeDataDirPrivate(o.dataDir, error)) return Fail(kBadOptions, "--data-dir: " + error);

    if (!o.addCdk.empty()) return AddCdk(o);

    DataDirLock lock(o.dataDir);
    if (!lock.Take()) return Fail(kCannotStart, "the data folder " + o.dataDir + " is in use by another server");

    const auto build = BuildSettings::Read(o.buildSettings, error);
    if (!build) return Fail(kCannotStart, error);
    const auto settings = Settings(o, error);
    if (!settings) return Fail(kBadOptions, error);
    RaiseOpenFileLimit();
    TuneAllocator();
    return Serve(o, *build, *settings);
}
