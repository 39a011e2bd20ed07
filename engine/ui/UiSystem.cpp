/*
 * Turns a frame's input events into calls on pointer handlers and on the focused input field.
 * ProcessInput walks the events in order: Down hit-tests and stores its targets in the press
 * state, and Move and Up work from those stored targets instead of searching again. Handlers are
 * game code that can move or hide elements, so running one marks the layouts stale and the next
 * hit test redoes them first. Canvases are held as plain pointers and must be removed before they
 * are destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/TextInputHost.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Set by the newest UiSystem. A destructor clears it only while it still points to itself, so
// destroying an older instance doesn't lose a newer one.
UiSystem* g_Ui = nullptr;

// Position of a node in draw order: the kept roots draw before the scene,
// then sibling indices from the top down.
std::vector<int> DrawOrderKey(const Node& node) {
    // Vectors compare number by number, so keys sort in draw order. The second child of the scene
    // root's first child gets {1, 0, 1}; its parent's {1, 0} is a prefix and so sorts before it.
    std::vector<int> key;
    const Node* n = &node;
    for (; n->Parent(); n = n->Parent()) key.push_back(n->SiblingIndex());
    const World* world = node.GetWorld();
    key.push_back(world && n == &const_cast<World*>(world)->PersistentRoot() ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return key;
}

bool Takes(const Component& c, uint32_t kind) {
    // `kind` may combine several bits; one shared bit is enough.
    const auto* handler = dynamic_cast<const PointerHandler*>(&c);
    return handler && (handler->HandledEvents() & kind);
}

// The nearest node from `hit` upwards with a handler for `kind`.
NodeRef HandlerNode(const Node* hit, uint32_t kind) {
    // Yields the node, not the component, so Deliver goes through the node's components again and
    // can reach several handlers on it.
    for (const Node* n = hit; n; n = n->Parent())
        for (const auto& c : n->Components())
            if (Takes(*c, kind)) return n->Ref();
    return {};
}

void Call(PointerHandler& h, uint32_t kind, const PointerEvent& e) {
    // Expects exactly one kind: a combined mask falls to default and calls nothing.
    switch (kind) {
        case kPointerDown:
            h.OnPointerDown(e);
            break;
        case kPointerUp:
            h.OnPointerUp(e);
            break;
        case kPointerClick:
            h.OnPointerClick(e);
            break;
        case kBeginDrag:
            h.OnBeginDrag(e);
            break;
        case kDrag:
            h.OnDrag(e);
            break;
        case kEndDrag:
            h.OnEndDrag(e);
            break;
        case kScroll:
            h.OnScroll(e);
            break;
        default:
            break;
    }
}

}  // namespace

struct UiSystem::Impl {
    struct Press {
        bool active = false;
        bool dragging = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        NodeRef up, click, drag;  // handlers found at the press
    };

    std::vector<Canvas*> canvases;
    Press press;
    // Kept outside Press because Up resets that whole struct.
    NodeRef pressedTop;  // the element the last press began on, kept after its release
    ComponentRef<InputField> focus;
    bool textInputOpen = false;
    TextInputHost& textInput;
    bool pointerOver = false;
    bool stale = true;  // layouts older than the last handler that ran

    explicit Impl(TextInputHost& host) : textInput(host) {}

    Node* Hit(const UiSystem& ui, Vec2 px) {
        if (stale) {
            // Loops over a copy, since adding or removing a canvas during a layout would
            // invalidate iterators into the member list.
            const std::vector<Canvas*> all = canvases;
            for (Canvas* c : all) c->UpdateLayout();
            stale = false;
        }
        for (Canvas* c : ui.CanvasesTopFirst())
            if (Node* n = c->Raycast(px)) return n;
        return nullptr;
    }

    // Runs every handler on `target` that takes `kind`; handlers are game code.
    void Deliver(const NodeRef& target, uint32_t kind, const PointerEvent& e) {
        Node* node = target.Get();
        if (!node || !node->ActiveInHierarchy()) return;
        // The size is read again on each pass because a handler may change the component list.
        for (size_t i = 0; i < node->Components().size(); ++i) {
            Component& c = *node->Components()[i];
            if (!Takes(c, kind)) continue;
            auto& handler = dynamic_cast<PointerHandler&>(c);
            GuardedCall("UI pointer event on " + node->Path(), [&] { Call(handler, kind, e); });
            stale = true;
            // A handler that hides the node ends delivery to its remaining components.
            if (!node->ActiveInHierarchy()) return;
        }
    }

    PointerEvent Event(Vec2 position, Vec2 delta) const {
        return {position, delta, press.pressPosition, press.dragging, {}};
    }

    void Down(UiSystem& ui, Vec2 pos) {
        // A second press without a release first ends the old one at its last position, with no
        // click.
        if (press.active) Up(ui, press.lastPosition, false);
        Node* hit = Hit(ui, pos);
        pressedTop = hit ? hit->Ref() : NodeRef{};
        InputField* focused = focus.Get();
        if (focused && !(hit && focused->node().IsAncestorOf(hit))) ui.ClearFocus();
        // The targets can be different nodes: pressing a button inside a scrolling list can store
        // the button for the click and the list for the drag. The press is filled in before
        // Deliver because Event reads it.
        press = {true,
                 false,
                 pos,
                 pos,
                 HandlerNode(hit, kPointerUp),
                 HandlerNode(hit, kPointerClick),
                 HandlerNode(hit, kBeginDrag | kDrag | kEndDrag)};
        Deliver(HandlerNode(hit, kPointerDown), kPointerDown, Event(pos, {}));
    }

    void Move(const UiSystem& ui, Vec2 pos) {
        if (!press.active || pos == press.lastPosition) return;
        const Vec2 delta = pos - press.lastPosition;
        press.lastPosition = pos;
        // The first drag event carries only the latest step. With a threshold of 10, a press at x
        // = 0 that moves to 6 and then 12 begins its drag with a delta of 6; pressPosition still
        // tells the full distance. The same move then sends kDrag too.
        if (!press.dragging && Vec2::Distance(pos, press.pressPosition) >= ui.DragThresholdPx()) {
            press.dragging = true;
            Deliver(press.drag, kBeginDrag, Event(pos, delta));
        }
        if (press.dragging) Deliver(press.drag, kDrag, Event(pos, delta));
    }

    void Up(UiSystem& ui, Vec2 pos, bool mayClick) {
        if (!press.active) return;
        // Moving to the release point first lets a far release become a drag even if no move event
        // came before it.
        Move(ui, pos);
        const Press ended = press;
        // Cleared before the handlers run, so they find no press in progress. Event would now read
        // the empty press, hence the event built from the copy.
        press = {};
        PointerEvent e{pos, {}, ended.pressPosition, ended.dragging, {}};
        Deliver(ended.up, kPointerUp, e);
        // Compares handler nodes, not the elements hit: pressing a button's label and releasing on
        // its icon still clicks. This hit test runs after the pointer-up handlers, so changes they
        // made count.
        if (!ended.dragging && mayClick && ended.click && HandlerNode(Hit(ui, pos), kPointerClick) == ended.click)
            Deliver(ended.click, kPointerClick, e);
        if (ended.dragging) Deliver(ended.drag, kEndDrag, e);
    }
};

UiSystem::UiSystem(TextInputHost& textInput) : m_Impl(std::make_unique<Impl>(textInput)) { g_Ui = this; }

UiSystem::~UiSystem() {
    if (g_Ui == this) g_Ui = nullptr;
}

UiSystem* UiSystem::Current() { return g_Ui; }

void UiSystem::AddCanvas(Canvas& canvas) {
    // A canvas added twice is listed once.
    if (std::find(m_Impl->canvases.begin(), m_Impl->canvases.end(), &canvas) == m_Impl->canvases.end())
        m_Impl->canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(m_Impl->canvases, &canvas); }

std::vector<Canvas*> UiSystem::CanvasesTopFirst() const {
    struct Ranked {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Ranked> ranked;
    for (Canvas* c : m_Impl->canvases)
        if (c->IsRoot() && c->node().ActiveInHierarchy()) ranked.push_back({c, DrawOrderKey(c->node())});
    // "Less" means nearer the top here. Sorting layers count only between world canvases, and with
    // equal orders the larger key wins: {1, 2} comes before {1, 0}.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        const Canvas& x = *a.canvas;
        const Canvas& y = *b.canvas;
        if (x.Mode != y.Mode) return x.Mode == RenderMode::Screen;
        if (x.Mode == RenderMode::World && x.SortingLayer != y.SortingLayer) return x.SortingLayer > y.SortingLayer;
        if (x.SortingOrder != y.SortingOrder) return x.SortingOrder > y.SortingOrder;
        return a.key > b.key;
    });
    std::vector<Canvas*> out;
    for (const Ranked& r : ranked) out.push_back(r.canvas);
    return out;
}

float UiSystem::DragThresholdPx() const {
    // Scales with screen height: 10 pixels at 1920, 5 at 960.
    return kDragThresholdReference * static_cast<float>(Canvas::ScreenPixels().y) / 1920.0f;
}

void UiSystem::ProcessInput(const Input& input) {
    m_Impl->stale = true;
    for (const InputEvent& e : input.FrameEvents()) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                m_Impl->Down(*this, e.pos);
                break;
            case InputEvent::Type::PointerMove:
                m_Impl->Move(*this, e.pos);
                break;
            case InputEvent::Type::PointerUp:
                m_Impl->Up(*this, e.pos, true);
                break;
            case InputEvent::Type::Wheel:
                Scroll(e.pos, e.wheel);
                break;
            case InputEvent::Type::Text:
                // The focused field is looked up for each event, as an earlier event in the same
                // frame may have moved the focus.
                if (InputField* field = FocusedField()) field->InsertText(e.text);
                m_Impl->stale = true;
                break;
            case InputEvent::Type::Composition:
                if (InputField* field = FocusedField()) field->SetComposition(e.text);
                break;
            case InputEvent::Type::KeyDown:
                if (InputField* field = FocusedField()) {
                    if (e.key == Key::Backspace)
                        field->Backspace();
                    else if (e.key == Key::Return)
                        ClearFocus();
                    m_Impl->stale = true;
                }
                break;
            case InputEvent::Type::KeyUp:
            case InputEvent::Type::Quit:
                break;
        }
    }
    // Tested once after all events; IsPointerOverUi returns this result until the next
    // ProcessInput.
    m_Impl->pointerOver = m_Impl->Hit(*this, input.PointerPosition()) != nullptr;
}

bool UiSystem::IsPointerOverUi() const { return m_Impl->pointerOver; }

Node* UiSystem::PressedTop() const { return m_Impl->pressedTop.Get(); }

Node* UiSystem::RaycastTop(Vec2 screenPx) const {
    // Game code may have changed anything since the last layout.
    m_Impl->stale = true;
    return m_Impl->Hit(*this, screenPx);
}

void UiSystem::Scroll(Vec2 screenPx, Vec2 steps) {
    m_Impl->stale = true;
    const NodeRef target = HandlerNode(m_Impl->Hit(*this, screenPx), kScroll);
    // Built without Event, so a press in progress doesn't show in a scroll event.
    m_Impl->Deliver(target, kScroll, {screenPx, {}, screenPx, false, steps});
}

InputField* UiSystem::FocusedField() const { return m_Impl->focus.Get(); }

void UiSystem::Focus(InputField& field) {
    InputField* current = FocusedField();
    if (current == &field) return;
    // The text input can still be open after its field is gone; it is then stopped before being
    // started for the new one.
    if (current || m_Impl->textInputOpen) ClearFocus();
    m_Impl->focus = &field;
    field.m_Focused = true;
    field.Refresh();
    const RectTransform* rt = field.node().Get<RectTransform>();
    m_Impl->textInput.StartTextInput(rt ? rt->ScreenRect() : Rect{});
    m_Impl->textInputOpen = true;
}

void UiSystem::ClearFocus() {
    InputField* field = FocusedField();
    // Emptied before EndEdit, so code run from there sees no focused field and a nested ClearFocus
    // can't end the same edit twice.
    m_Impl->focus = {};
    if (m_Impl->textInputOpen) {
        m_Impl->textInputOpen = false;
        m_Impl->textInput.StopTextInput();
    }
    if (field) field->EndEdit();
    m_Impl->stale = true;
}

}  // namespace engine
