// The engine's frame under load, and the client's start to its first frame.
//
// Scene: 2,000 sprites, 300 UI widgets (pictures and texts) on a screen
// canvas, and 200 trigger bodies (100 moving through 100 standing), run on the
// headless backend. Reported separately: simulation (update + physics) and
// the whole frame with software rendering.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/GameComponents.h"
#include "bench/HeadlessFrame.h"
#include "engine/app/App.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Moves its node back and forth along x, like a bullet crossing the map.
struct Shuttle : Component {
    // Seconds of travel so far. BuildLoadScene gives each mover a different start value so they
    // don't move as one.
    float phase = 0;
    void FixedUpdate(float dt) override {
        phase += dt;
        Vec3 p = node().LocalPosition();
        // x comes from the phase rather than from the last position, so it stays within -4 to 4
        // without drift and repeats about every 3.14 seconds. The y set at creation is kept.
        node().SetLocalPosition({std::sin(phase * 2.0f) * 4.0f, p.y, 0});
    }
};

void BuildLoadScene(World& world) {
    Node& camera = world.CreateNode("Main Camera");
    camera.SetTag("MainCamera");
    camera.Add<Camera2D>().OrthoHalfHeight = 9.6f;

    const char* icons[] = {"UI/Icon/dan_red", "UI/Icon/herb_lingcao", "UI/Icon/ore_spirit", "UI/Icon/sword_jade"};
    Node& sprites = world.CreateNode("Sprites");
    for (int i = 0; i < 2000; ++i) {
        Node& n = sprites.CreateChild("Sprite");
        // 50 columns by 40 rows, from (-5, -9) to (4.8, 8.55), inside the camera's half height of
        // 9.6. Columns are 0.2 apart and sprites 0.4 wide, so neighbours in a row overlap.
        n.SetLocalPosition({-5.0f + (i % 50) * 0.2f, -9.0f + (i / 50) * 0.45f, 0});
        auto& s = n.Add<SpriteRenderer>();
        s.SpritePath = icons[i % 4];
        s.Size = {0.4f, 0.4f};
        // 7 orders against 4 pictures share no factor, so every picture turns up in every order.
        s.SortingOrder = i % 7;
    }

    Node& canvasNode = world.CreateNode("Canvas");
    canvasNode.Add<Canvas>();
    for (int i = 0; i < 300; ++i) {
        Node& w = canvasNode.CreateChild("Widget");
        auto& rect = w.Add<RectTransform>();
        // Anchors and pivot at the top left make the offsets below count from that corner, with
        // negative y going down.
        rect.AnchorMin = rect.AnchorMax = {0, 1};
        rect.Pivot = {0, 1};
        // Ten columns of 108 and thirty rows of 64 tile 1080 x 1920. Widget 299 sits at (972,
        // -1856).
        rect.AnchoredPosition = {float(i % 10) * 108.0f, -float(i / 10) * 64.0f};
        rect.SizeDelta = {100, 56};
        if (i % 2 == 0) {
            w.Add<Image>().SpritePath = "UI/Common/Button";
        } else {
            auto& text = w.Add<Text>();
            text.FontSize = 24;
            text.SetText("灵石 " + std::to_string(i));
        }
    }

    Node& bodies = world.CreateNode("Bodies");
    for (int i = 0; i < 200; ++i) {
        Node& b = bodies.CreateChild(i < 100 ? "Mover" : "Zone");
        // Both kinds share ten rows 0.5 apart, wider than a circle's 0.4, so a mover meets only
        // bodies of its own row. Mover 37 and zone 137 both get y = -4.5; the zone stands at x =
        // 2.3, while the mover's x is replaced by Shuttle.
        b.SetLocalPosition({i < 100 ? 0.0f : -4.0f + (i - 100) % 10 * 0.9f, -6.0f + (i % 100) / 10 * 0.5f, 0});
        auto& c = b.Add<CircleCollider2D>();
        c.SetTrigger(true);
        c.SetRadius(0.2f);
        if (i < 100) b.Add<Shuttle>().phase = i * 0.1f;
    }
}

void BM_EngineFrameSimulation(benchmark::State& state) {
    auto app = bench::MakeHeadlessApp({1080, 1920});
    RegisterEngineComponents();
    BuildLoadScene(app->GetWorld());
    // One whole frame before timing keeps first-frame work out of the figure.
    app->Frame();
    for (auto _ : state) bench::SimulateFrame(*app);
}
BENCHMARK(BM_EngineFrameSimulation)->Unit(benchmark::kMillisecond);

void BM_EngineFrameWithRender(benchmark::State& state) {
    auto app = bench::MakeHeadlessApp({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    RegisterEngineComponents();
    BuildLoadScene(app->GetWorld());
    app->Frame();
    for (auto _ : state) app->Frame();
}
// Same shape at each size, with 400 times the pixels from first to last, so the growth between
// them is the cost of pixels.
BENCHMARK(BM_EngineFrameWithRender)->Args({54, 96})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The app is built and destroyed within each timed iteration, so its teardown counts too.
void BM_ClientStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto app = bench::MakeHeadlessApp({1080, 1920});
        RegisterEngineComponents();
        RegisterGameComponents();
        app->Scenes().Load("Boot");
        app->Frame();
        benchmark::DoNotOptimize(app->GetWorld().ComponentCount());
    }
}
BENCHMARK(BM_ClientStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
