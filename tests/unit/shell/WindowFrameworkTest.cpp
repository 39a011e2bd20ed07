// The window and item bases: opening and closing, the services they hold,
// and the pointer relay that wires any element.
#include "tests/unit/shell/ShellTestSupport.h"

#include <any>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "res/ResSvc.h"
#include "shell/ui/PEListener.h"
#include "shell/window/WindowRoot.h"

namespace {

// A window that counts how often SetWndState reaches its two hooks. Both overrides call the base
// first, so the base's own work still happens and the test can check the service pointers along
// with the counts.
struct CountingWnd : WindowRoot {
    int inits = 0;
    int clears = 0;
    void InitWnd() override {
        WindowRoot::InitWnd();
        ++inits;
    }
    void ClearWnd() override {
        WindowRoot::ClearWnd();
        ++clears;
    }
};

class WindowFrameworkTest : public shelltest::BootTest {
protected:
    /// A 200 x 200 element in the middle of the canvas, with a picture to hit.
    engine::Node& Element(const char* name) {
        // The element is created under the Function layer of the loaded boot scene, so it is part
        // of the canvas that the bot's clicks are tested against.
        engine::Node& node = Find("GameRoot/Canvas/Function")->CreateChild(name);
        node.Add<engine::RectTransform>().SizeDelta = {200, 200};
        node.Add<engine::Image>();
        return node;
    }
};

TEST_F(WindowFrameworkTest, EveryOpenInitsAndEveryCloseClearsAlsoTwice) {
    CountingWnd& wnd = Element("Wnd").Add<CountingWnd>();
    wnd.SetWndState(true);
    // The repeated call is the point: SetWndState must not return early when the window is already
    // open. The second round of calls below checks the same for closing.
    wnd.SetWndState(true);
    EXPECT_EQ(wnd.inits, 2) << "opening an open window fills it again";
    EXPECT_TRUE(wnd.isOpenWnd);
    EXPECT_TRUE(wnd.node().ActiveSelf());
    EXPECT_EQ(wnd.resSvc, ResSvc::Instance);
    EXPECT_EQ(wnd.dataSvc, DataSvc::Instance);
    wnd.SetWndState(false);
    wnd.SetWndState(false);
    EXPECT_EQ(wnd.clears, 2);
    EXPECT_FALSE(wnd.isOpenWnd);
    EXPECT_FALSE(wnd.node().ActiveSelf());
    EXPECT_EQ(wnd.resSvc, nullptr) << "a closed window holds no service";
    EXPECT_EQ(wnd.timerSvc, nullptr);
}

TEST_F(WindowFrameworkTest, PointerRelayPassesClicksWithTheirArgumentAndTheRest) {
    engine::Node& node = Element("Relay");
    PEListener& relay = WindowRoot::GetOrAddComponect<PEListener>(node);
    // This has to be checked before the first callback is set, because the handled events follow
    // from the callbacks present.
    EXPECT_EQ(relay.HandledEvents(), 0u) << "without callbacks it takes nothing, so events go on to its parents";
    std::vector<std::string> seen;
    relay.onClick = [&](const std::any& a) { seen.push_back("click " + std::any_cast<std::string>(a)); };
    // The argument travels as std::any, and any_cast needs the exact type. A bare literal would be
    // stored as const char*, and the cast to std::string in the callback would throw.
    relay.args = std::string("灵石");
    relay.onClickDown = [&](const engine::PointerEvent&) { seen.push_back("down"); };
    relay.onClickUp = [&](const engine::PointerEvent&) { seen.push_back("up"); };
    app.Frames(1);
    ASSERT_TRUE(bot.Click(node.Path()));
    // The order is part of the check: the click is reported after the release, not with the press.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click 灵石"}));

    int drags = 0;
    // Added after the plain click, so that part ran without a drag handler. The click callback
    // stays set, which lets the record below show that a drag does not trigger it.
    relay.onDrag = [&](const engine::PointerEvent& e) {
        ++drags;
        EXPECT_TRUE(e.dragging);
    };
    // Drops the entries of the click, so the final comparison sees the drag alone.
    seen.clear();
    ASSERT_TRUE(bot.Drag(node.Path(), {400, 300}, 4));
    EXPECT_GT(drags, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"})) << "a drag is no click";
}

TEST_F(WindowFrameworkTest, ALaterClickCallbackReplacesTheEarlierOne) {
    engine::Node& node = Element("Twice");
    std::vector<int> seen;
    // The helpers of windows and items: one listener per node, the latest wins.
    struct Wiring : WindowRoot {
        // The callbacks hold a reference to out, so the vector has to outlive the clicks. The
        // wiring object itself is never attached to a node; it only lends its OnClick helper.
        void Wire(engine::Node* n, std::vector<int>& out) {
            OnClick(n, [&out](const std::any& a) { out.push_back(std::any_cast<int>(a)); }, 1);
            OnClick(n, [&out](const std::any& a) { out.push_back(std::any_cast<int>(a) * 10); }, 2);
        }
    } wiring;
    wiring.Wire(&node, seen);
    app.Frames(1);
    ASSERT_TRUE(bot.Click(node.Path()));
    // The second callback with its own argument gives 2 * 10 = 20. The old argument with the new
    // callback would give 10, and two listeners would give two entries.
    EXPECT_EQ(seen, (std::vector<int>{20}));
    // The three are the RectTransform and the Image from Element plus the relay; a second relay
    // would make four.
    EXPECT_EQ(node.Components().size(), 3u) << "one relay, not two";
}

}  // namespace
