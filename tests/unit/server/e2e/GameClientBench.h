#pragma once
// The real game client, headless, against real lumt-server processes: the
// boot scene with every service, system and window, the development calls
// of play scripts, and the registration code the server shares. Tests drive
// it by element names and read back what the server stored.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/automation/PlayRunner.h"
#include "tests/unit/server/e2e/E2eBench.h"

namespace e2e {

class GameClientBench : public E2eBench {
protected:
    explicit GameClientBench(engine::Vec2i screen) : E2eBench(screen) {}

    void SetUp() override;

    /// Runs frames until `done` holds, within `realSec` of real time.
    bool Play(const std::function<bool()>& done, double realSec = kBudgetSec);
    /// A development call of the play scripts (`login`, `enter`, `battle`).
    void Call(const std::string& name, std::vector<std::string> args);
    /// The item counts above 0 that the game's store holds.
    std::map<int, int> HeldItems() const;
    /// Plays until the walkable scene `name` is in and the main window over it.
    bool InScene(const std::string& name);
    /// The stay scene a fresh login of `account` (kPassword) on `other`, a client driven by hand, reads back
    /// from server; none without a reply.
    std::optional<NetWork::StayScene> StaySceneAtLogin(NetManager& other, ServerProcess& server,
                                                       const std::string& account);
    /// Logs the game's client in again to `account` (kPassword) once its connection is back after a fresh
    /// login took the session over; a try that meets the connection still closing is tried again.
    bool LoginAgain(const std::string& account);

    engine::Automation bot{app.app()};
    engine::PlayOptions calls;
};

}  // namespace e2e
