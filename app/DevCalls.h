#pragma once
// The game's own steps for play scripts (`call NAME ARG...`), for QA and the
// end-to-end scripts: what a script cannot yet do through the windows.
#include "engine/automation/PlayRunner.h"

/// Adds the game's calls to `options`:
///   login ACCOUNT PASSWORD [NAME]: logs in (registering the account and
///     creating its character NAME first when needed), loads the bag and
///     enters the estate; the script then waits for the main window.
///   enter DongFu|DuanZaoFang|ShangDian|ZongMen: changes the stay scene
///     through the server and walks in.
void AddDevCalls(engine::PlayOptions& options);
