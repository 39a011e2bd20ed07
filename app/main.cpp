// lumt: the game client. Opens a window (or runs headless), loads the boot
// scene and runs the game until it is closed or the frame count is reached,
// or runs a play script on it and exits with the script's outcome.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/DevCalls.h"
#include "app/GameComponents.h"
#include "base/config/LaunchOptions.h"
#include "engine/app/App.h"
#include "engine/app/Backends.h"
#include "engine/app/EngineComponents.h"
#include "engine/automation/PlayRunner.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/localplatform/LocalPlatform.h"
#include "engine/platform/UserDirs.h"

namespace {

// Exit codes: 2 is for a bad command line, while 1 covers both settings or start-up trouble and a
// failed script. A caller that must tell those last two apart has to read the error text.
constexpr int kBadOptions = 2;
constexpr int kBadSettings = 1;
constexpr int kScriptFailed = 1;
// The package identifier of the platform build.
constexpr const char* kPlatformPackage = "game.taptap.ozy.lumt";

// The initial values are the defaults, because the parser writes a field just when its option is
// given.
struct Options {
    bool headless = false;
    std::string packageId = "com.ozy.lumt";
    std::string server;
    std::string dataDir;
    // -1 means that no frame count was given. The option's check refuses negative numbers, so this
    // value can't come from the command line.
    int64_t frames = -1;
    std::string screenshot;
    std::string play;
    std::string shots = ".";
    std::string scene = "Boot";
    uint64_t seed = 1;
    std::string screen = "1080x1920";
    // The existing-file check applies to a path given with --settings; if this default is missing,
    // BuildSettings::Read reports it.
    std::string settingsFile = LUMT_BUILD_SETTINGS;
};

std::optional<engine::Vec2i> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "1080x1920" fills three fields and
    // passes, "1080x1920p" fills four and is refused, "1080" fills one.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return std::nullopt;
    // Both sides must lie between 16 and 8192 pixels, ends included.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
    return engine::Vec2i{w, h};
}

// Hands the code back so that a caller can report and leave in one return statement.
int Fail(int code, const std::string& message) {
    std::cerr << "lumt: " << message << "\n";
    return code;
}

// Runs the script in place of the game loop; the exit code of its outcome.
int Play(engine::App& app, const engine::PlayScript& script, const std::string& shotsDir) {
    engine::PlayOptions options;
    options.shotsDir = shotsDir;
    AddDevCalls(options);
    const auto failure = engine::PlayRunner(app, std::cout, options).Run(script);
    // Shuts the app down on success and failure alike, before the outcome is printed.
    app.Shutdown();
    return failure ? Fail(kScriptFailed, failure->Message()) : 0;
}

}  // namespace

// Options, script and settings are checked before the backend is made, so a typing error ends the
// run without opening a window. From there the order matters: launch options, app, platform,
// components, scene.
int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"lumt - the game client"};
    cli.add_flag("--headless", o.headless, "Run without a window (tests, bots, screenshots)");
    cli.add_option("--package", o.packageId, "Application package identifier (chooses the server)");
    cli.add_option("--server", o.server, "Game server HOST:PORT, replacing the build's address");
    cli.add_option("--data-dir", o.dataDir, "Folder for settings, credentials and logs");
    // Together with --play this is a parse error, since a script decides by itself when the run
    // ends.
    auto* frames = cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--play", o.play, "Run this play script instead of the game loop, then exit")->excludes(frames);
    cli.add_option("--shots", o.shots, "Folder of the play script's screenshots");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--scene", o.scene, "Scene to start with");
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
    cli.add_option("--screen", o.screen, "Headless screen size WIDTHxHEIGHT in pixels");
    cli.add_option("--settings", o.settingsFile, "Build settings file")->check(CLI::ExistingFile);
    try {
        // Asking for help also arrives as an exception, and its type derives from ParseError. It
        // must be caught first, or --help would end with the bad-options code.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(kBadOptions, e.what());
    }

    if (!engine::IsValidPackageId(o.packageId)) return Fail(kBadOptions, "bad --package identifier: " + o.packageId);
    auto screen = ParseSize(o.screen);
    if (!screen) return Fail(kBadOptions, "bad --screen size (want WIDTHxHEIGHT): " + o.screen);
    LaunchOptions launch;
    if (!o.server.empty()) {
        launch.serverOverride = ServerAddress::Parse(o.server);
        if (!launch.serverOverride) return Fail(kBadOptions, "bad --server (want HOST:PORT): " + o.server);
    }
    std::optional<engine::PlayScript> script;
    // A script that can't be read ends the run here with the script code, before the settings are
    // looked at.
    if (!o.play.empty()) {
        engine::PlayFailure failure;
        script = engine::PlayScript::Read(o.play, failure);
        if (!script) return Fail(kScriptFailed, failure.Message());
    }
    std::string error;
    auto build = BuildSettings::Read(o.settingsFile, error);
    if (!build) return Fail(kBadSettings, error);
    launch.build = *build;

    engine::AppConfig config;
    config.identity.packageId = o.packageId;  // version and product name: the build's own
    config.seed = o.seed;
    config.dataDir = o.dataDir;

    engine::BackendOptions backendOptions;
    backendOptions.headless = o.headless;
    backendOptions.title = config.identity.productName;
    // The size was checked above, even for a run with a window, so the optional holds a value.
    backendOptions.headlessScreen = *screen;
    auto backend = engine::MakeBackend(backendOptions);
    if (!backend) return Fail(kBadSettings, "no display backend could start");

    // Has to come before the game starts, because Current() gives empty defaults until then. The
    // local launch is moved from and must not be read afterwards.
    LaunchOptions::Set(std::move(launch));

    engine::App app(std::move(backend), config);
    try {
        // A log file that can't be opened costs a warning and the run goes on.
        engine::Log::SetFile((std::filesystem::path(app.DataFolder()) / "lumt.log").string());
    } catch (const std::exception& e) {
        engine::Log::Warn(std::string("no log file: ") + e.what());
    }
    // The platform build signs its users in on this device, through our own platform layer; the
    // general build has no platform, and its login window no platform button.
    std::optional<engine::LocalPlatform> platform;
    // The optional lives in main and not inside this block, so the pointer given to SetCurrent
    // stays valid while the game runs. Being declared after app, it is destroyed before it.
    if (app.Identity().packageId == kPlatformPackage) {
        platform.emplace(app);
        engine::PlatformAccounts::SetCurrent(&*platform);
    }
    // Both registrations must precede the scene load, which looks component classes up by name.
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    if (!app.Scenes().Load(o.scene)) return Fail(kBadSettings, "cannot load scene " + o.scene);

    int status = 0;
    if (script)
        status = Play(app, *script, o.shots);
    else
        app.Run(o.frames);
    // Also tried after a failed script; if writing fails, this code is returned in place of the
    // script's status.
    if (!o.screenshot.empty() && !app.Renderer().SaveScreenshot(o.screenshot))
        return Fail(kBadSettings, "cannot write screenshot " + o.screenshot);
    return status;
}
