#pragma once
// A headless app with one physics step per frame, helpers that place
// colliders, and a component that writes down every physics callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/World.h"
#include "tests/unit/engine/support/TestApp.h"

namespace engine::testing {

/// Writes "<node> enter|stay|exit <other node>" and the pointer callbacks
/// to a shared log; keeps the last contact's details and the stay times.
struct CallbackLog : Component {
    explicit CallbackLog(std::vector<std::string>& lines) : log(lines) {}

    void OnTriggerEnter(const Contact& c) override { Write("enter", c); }
    void OnTriggerStay(const Contact& c, float dt) override {
        Write("stay", c);
        stayDts.push_back(dt);
    }
    void OnTriggerExit(const Contact& c) override { Write("exit", c); }
    void OnPointerEnterWorld() override { log.push_back(node().Name() + " pointer-enter"); }
    void OnPointerExitWorld() override { log.push_back(node().Name() + " pointer-exit"); }
    void OnPointerUpAsButtonWorld() override { log.push_back(node().Name() + " pointer-up-as-button"); }

    void Write(const char* kind, const Contact& c) {
        log.push_back(node().Name() + " " + kind + " " + c.otherNode.Name());
        lastSelf = &c.self;
        lastOther = &c.other;
        lastOtherRef = c.otherRef;
        lastOtherTag = c.otherTag;
        lastOtherLayer = c.otherLayer;
    }

    std::vector<std::string>& log;
    std::vector<float> stayDts;
    const Collider2D* lastSelf = nullptr;
    const Collider2D* lastOther = nullptr;
    NodeRef lastOtherRef;
    std::string lastOtherTag;
    int lastOtherLayer = -1;
};

class PhysicsFixture : public ::testing::Test {
protected:
    World& world() { return app->GetWorld(); }
    Physics2D& physics() { return app->Physics(); }

    /// A node at `pos` (world units) with a box collider of `size`.
    Node& Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool trigger = true) {
        Node& n = world().CreateNode(name);
        n.SetLocalPosition({pos});
        auto& box = n.Add<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return n;
    }
    /// `Box` with a CallbackLog on it.
    Node& LoggedBox(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool trigger = true) {
        Node& n = Box(name, pos, size, trigger);
        n.Add<CallbackLog>(log);
        return n;
    }
    /// Runs frames (one physics step each) and returns the lines they logged.
    std::vector<std::string> Steps(int count = 1) {
        log.clear();
        app.Frames(count);
        return log;
    }

    // A small screen: 20 pixels per world unit with the default camera.
    static TestAppOptions SmallScreen() {
        TestAppOptions options;
        options.screen = {100, 200};
        return options;
    }

    std::vector<std::string> log;  // outlives the app: teardown exits write to it
    TestApp app{SmallScreen()};
};

using Lines = std::vector<std::string>;

/// The first line, or "" when there is none.
inline std::string First(const Lines& lines) { return lines.empty() ? std::string() : lines.front(); }

}  // namespace engine::testing
