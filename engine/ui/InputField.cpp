/*
 * Keeps the entered text and the uncommitted composition apart and joins them only for display.
 * Text set by code or typed in passes through one filter before it reaches the stored string, and
 * each change then redraws through Refresh. Change events fire after the redraw, so a listener
 * finds the display already up to date. Focus goes through the UI system when there is one, and an
 * edit ends in EndEdit either way.
 */
#include "engine/ui/InputField.h"

#include <limits>
#include <utility>

#include "engine/platform/Utf8Text.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr std::string_view kBullet = "\u2022";
}

void InputField::Awake() {
    Selectable::Awake();
    m_TextRef = m_TextComponent;
    m_PlaceholderRef = m_Placeholder;
    // What the player types is shown as typed, tags included.
    if (Text* text = m_TextRef.Get()) text->RichText = false;
    Replace(m_Text, false);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// Room counts code points, not bytes, and dropped characters use none of it. In an empty integer
// field "-1a-2" gives "-12": the second minus is no longer first.
std::string InputField::Accepted(std::string_view text, size_t room) const {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < text.size() && count < room;) {
        const char32_t c = DecodeUtf8(text, i);
        if (c < 0x20 || c == 0x7F) continue;  // one line: no control characters
        if (Content == ContentType::IntegerNumber) {
            const bool first = m_Text.empty() && out.empty();
            if (!(c >= U'0' && c <= U'9') && !(c == U'-' && first)) continue;
        }
        AppendUtf8(out, c);
        ++count;
    }
    return out;
}

void InputField::Replace(std::string text, bool notify) {
    // Accepted reads m_Text to place a leading minus: judge the new text alone.
    const std::string previous = std::exchange(m_Text, std::string());
    // Without a limit the byte count serves as room, since text never has more code points than
    // bytes.
    m_Text = Accepted(text, CharacterLimit > 0 ? static_cast<size_t>(CharacterLimit) : text.size());
    Refresh();
    if (notify && m_Text != previous) OnValueChanged.Invoke(m_Text);
}

void InputField::InsertText(std::string_view text) {
    size_t room = std::numeric_limits<size_t>::max();
    if (CharacterLimit > 0) {
        const size_t used = CountUtf8(m_Text);
        // The limit can be lowered below the current length, and the unsigned subtraction would
        // then wrap to a huge room.
        room = used >= static_cast<size_t>(CharacterLimit) ? 0 : CharacterLimit - used;
    }
    const std::string added = Accepted(text, room);
    // The preview goes even if nothing is accepted, hence the Refresh in the empty case.
    m_Composition.clear();
    if (added.empty()) {
        Refresh();
        return;
    }
    m_Text += added;
    Refresh();
    OnValueChanged.Invoke(m_Text);
}

void InputField::Backspace() {
    // While the IME composes, it edits its own preview.
    if (!m_Composition.empty() || m_Text.empty()) return;
    m_Text.erase(LastUtf8Start(m_Text));
    Refresh();
    OnValueChanged.Invoke(m_Text);
}

void InputField::SetComposition(std::string text) {
    m_Composition = std::move(text);
    Refresh();
}

void InputField::Refresh() {
    std::string shown;
    if (Content == ContentType::Password) {
        for (size_t n = CountUtf8(m_Text); n > 0; --n) shown += kBullet;
    } else {
        shown = m_Text;
    }
    shown += m_Composition;
    if (Graphic* placeholder = m_PlaceholderRef.Get()) placeholder->SetFadeAlpha(shown.empty() ? 1.0f : 0.0f);
    if (Text* text = m_TextRef.Get()) {
        text->SetCaretShown(m_Focused);
        text->SetText(std::move(shown));
    }
}

void InputField::ActivateInputField() {
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Focus(*this);
        return;
    }
    m_Focused = true;
    Refresh();
}

void InputField::DeactivateInputField() {
    UiSystem* ui = UiSystem::Current();
    // Clears the focus only if this field holds it, so disabling one field leaves another's edit
    // alone.
    if (ui && ui->FocusedField() == this)
        ui->ClearFocus();
    else
        EndEdit();
}

void InputField::EndEdit() {
    if (!m_Focused) return;
    // Cleared before the event, so a listener that deactivates the field again does not report a
    // second end.
    m_Focused = false;
    m_Composition.clear();
    Refresh();
    OnEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) ActivateInputField();
}

}  // namespace engine
