// lumt-screens: renders every screen of the game (Screens.cpp) headless at
// the reference size on the fixture store, writes one PNG each and the
// contact sheet index.html into the output folder, and names the pictures
// the screens asked for that do not exist yet.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "tools/screens/ContactSheet.h"
#include "tools/screens/Screens.h"

namespace {

constexpr std::string_view kMissingPicture = "missing picture: ";
// 2023-11-14 22:13:20 UTC, as the tests start: dates shown are the same every run.
constexpr int64_t kStartEpochMs = 1'700'000'000'000;

/// What the log said while a screen was staged.
class ScreenLog {
public:
    ScreenLog() {
        m_Sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) ++errors;
            if (text.starts_with(kMissingPicture)) missingPictures.insert(std::string(text.substr(kMissingPicture.size())));
        });
    }
    ~ScreenLog() { engine::Log::RemoveSink(m_Sink); }
    ScreenLog(const ScreenLog&) = delete;
    ScreenLog& operator=(const ScreenLog&) = delete;

    int errors = 0;
    std::set<std::string> missingPictures;

private:
    int m_Sink;
};

/// Stages the screen on an app of its own and writes its picture; false when it did not stage.
bool Shoot(const Screen& screen, const std::filesystem::path& out, engine::Vec2i size) {
    engine::HeadlessOptions headless;
    headless.screenSize = size;
    engine::AppConfig config;
    config.startEpochMs = kStartEpochMs;
    engine::App app(engine::MakeHeadlessBackend(headless), config);
    if (!StageScreen(app, screen)) return false;
    return engine::Automation(app).Screenshot((out / (screen.name + ".png")).string());
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "build/screens";
    std::vector<std::string> only;
    CLI::App cli{"lumt-screens - every window and scene of the game as a picture"};
    cli.add_option("--out", out, "Folder for the pictures and index.html");
    cli.add_option("--only", only, "Stage only these screens (by name)");
    std::vector<int> size = {1080, 1920};
    cli.add_option("--screen", size, "Screen size in pixels, WIDTH HEIGHT (default 1080 1920)")
        ->expected(2)
        ->check(CLI::Range(16, 8192));
    CLI11_PARSE(cli, argc, argv);

    std::vector<const Screen*> chosen;
    if (only.empty())
        for (const Screen& screen : GameScreens()) chosen.push_back(&screen);
    for (const std::string& name : only) {
        const Screen* screen = FindScreen(name);
        if (!screen) {
            std::cerr << "lumt-screens: no screen called " << name << "\n";
            return 2;
        }
        chosen.push_back(screen);
    }

    std::filesystem::create_directories(out);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    ScreenLog log;
    std::vector<std::string> written;
    int failed = 0;
    for (const Screen* screen : chosen) {
        const int errorsBefore = log.errors;
        if (!Shoot(*screen, out, {size[0], size[1]}) || log.errors != errorsBefore) {
            std::cerr << "lumt-screens: " << screen->name << " did not stage cleanly (see the errors above)\n";
            ++failed;
            continue;
        }
        written.push_back(screen->name);
    }
    std::ofstream(std::filesystem::path(out) / "index.html") << ContactSheetHtml(written);

    std::cout << written.size() << " screens in " << out << " (index.html)\n";
    if (!log.missingPictures.empty()) {
        std::cout << "missing pictures:";
        for (const std::string& path : log.missingPictures) std::cout << " " << path;
        std::cout << "\n";
    }
    return failed == 0 ? 0 : 1;
}
