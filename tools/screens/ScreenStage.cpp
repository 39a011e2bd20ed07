// The stage every screen is set up on, and the sheets of list entries.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "base/config/LaunchOptions.h"
#include "base/events/EventCenter.h"
#include "engine/app/App.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"
#include "tools/screens/ScreenFixture.h"
#include "tools/screens/Screens.h"

namespace {

// This is both the height of the label's rect and the amount Sheet adds to an entry's height, so
// the caption gets its own strip in the cell. An entry 96 high sits in a cell 152 high.
constexpr float kLabelHeight = 56;
constexpr float kMinSlotWidth = 230;  // room for a label under a small entry
constexpr const char* kSheetParent = "GameRoot/Canvas/Popup";

// The order of the two children matters: the template instance is child 0 and the label child 1,
// and Sheet collects its result with Child(0).
nlohmann::ordered_json SlotEntry(const std::string& templatePath, engine::Vec2 size, const std::string& label) {
    return {{"name", "Slot"},
            {"children",
             {{{"template", templatePath}, {"anchor", "top"}, {"rect", {0, 0, size.x, size.y}}},
              {{"name", "Label"},
               {"style", "caption"},
               {"anchor", "stretchBottom"},
               {"rect", {0, 0, 0, kLabelHeight}},
               {"Text", {{"fontSize", 26}, {"horizontalOverflow", "Overflow"}}},
               {"text", label}}}}};
}

}  // namespace

// Throwing instead of returning null lets a setup chain calls without checks; the exception ends
// the setup and GuardedCall in StageScreen turns it into a failed screen.
engine::Node& ScreenStage::At(std::string_view path) const {
    if (engine::Node* found = bot.Find(path)) return *found;
    throw std::runtime_error("screen: no node " + std::string(path));
}

std::vector<engine::Node*> ScreenStage::Sheet(const std::string& templatePath, engine::Vec2 size,
                                              const std::vector<std::string>& labels) const {
    // Made an array explicitly, because a default json value is null and would stay null if
    // `labels` were empty.
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const std::string& label : labels) slots.push_back(SlotEntry(templatePath, size, label));
    // The grid cell is the entry plus its label, with a minimum width: a 128x128 entry gets a
    // 230x184 cell, an 860x96 one keeps its width and gets 860x152.
    const nlohmann::ordered_json sheet = {
        {"name", "Sheet"},
        {"anchor", "stretch"},
        {"Image", {{"sprite", "UI/Common/White"}, {"color", "#2b3436"}, {"raycastTarget", false}}},
        {"children",
         {{{"name", "Slots"},
           {"anchor", "stretch"},
           {"rect", {0, -60, -80, -120}},
           {"GridLayoutGroup",
            {{"cellSize", {std::max(size.x, kMinSlotWidth), size.y + kLabelHeight}},
             {"spacing", {16, 40}},
             {"childAlignment", "UpperCenter"}}},
           {"children", slots}}}}};
    auto asset = engine::TemplateAsset::Parse("screens/Sheet", sheet.dump());
    engine::Node* node = app.Instantiate(*asset, &At(kSheetParent));
    if (!node) throw std::runtime_error("screen: the sheet of " + templatePath + " does not build");
    std::vector<engine::Node*> entries;
    // "Slots" must match the name given in the sheet above. Slots were pushed in label order, so
    // entry i belongs to label i.
    engine::Node* slotList = node->FindChild("Slots");
    for (size_t i = 0; i < slotList->ChildCount(); ++i) entries.push_back(slotList->Child(i)->Child(0));
    return entries;
}

// The match is exact, and the first of two equal names wins. The pointer goes into the static list
// of GameScreens, so it stays valid between screens.
const Screen* FindScreen(std::string_view name) {
    for (const Screen& screen : GameScreens())
        if (screen.name == name) return &screen;
    return nullptr;
}

// One process stages many screens, each on its own app, while the static state outlives them; that
// is why the statics are reset before the scene loads.
bool StageScreen(engine::App& app, const Screen& screen) {
    EventCenter::Clear();
    LaunchOptions::Set({});          // no server for any package: nothing connects
    GameRoot::IsPingTimeOut = false;  // an earlier screen may have raised the notice
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    if (!app.Scenes().Load(screen.scene)) return false;
    ScreenStage stage(app);
    stage.bot.Frames(1);  // the root starts the services
    // Filled after the frame that creates the store and before the setup, because setups read
    // pieces and items from it.
    if (DataSvc::Instance) screen_fixture::Fill(*DataSvc::Instance);
    if (!engine::GuardedCall("screen " + screen.name, [&] { screen.setup(stage); })) return false;
    stage.bot.Seconds(kSettleSeconds);
    return true;
}
