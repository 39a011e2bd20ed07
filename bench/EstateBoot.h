// The estate benchmarks' start: the booted game with a character staying in
// the estate, and the estate entered through BuildingSys as after a login.
#pragma once

#include <memory>

#include "bench/GameBoot.h"
#include "estate/scene/BuildingSys.h"
#include "state/DataSvc.h"

namespace bench {

/// The booted app with a character staying in the estate.
inline std::unique_ptr<engine::App> BootedEstateApp(engine::Vec2i screen) {
    auto app = BootGame(screen);
    NetWork::CharacterData character;
    character.Name = "青云子";
    character.Level = 12;
    character.StayScene = NetWork::StayScene::DongFu;
    DataSvc::Instance->SetCharacterData(character);
    return app;
}

/// Enters the estate and runs whole frames until the walker stands in it.
inline bool EnterEstate(engine::App& app) {
    constexpr int kMaxLoadFrames = 600;
    bool ready = false;
    BuildingSys::Instance->EnterScene([&] { ready = true; });
    for (int i = 0; i < kMaxLoadFrames && !ready; ++i) app.Frame();
    if (ready) app.Frame();  // the first frame that shows it
    return ready;
}

}  // namespace bench
