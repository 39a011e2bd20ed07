#pragma once
// A one-line text entry. A click focuses it and opens the platform's text
// input (keyboard, IME); typed text is inserted at the end, Backspace
// deletes the last character, Return or a press elsewhere ends the edit.
// While the IME composes, its preview shows after the text. The shown text
// is the entered text, bullets in password mode, or the placeholder when
// there is nothing.
#include <string>
#include <string_view>

#include "engine/ui/ComponentRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ContentType { Standard, IntegerNumber, Password };

class InputField : public Selectable {
public:
    ContentType Content = ContentType::Standard;
    /// Most characters the text may hold; 0 = no limit.
    int CharacterLimit = 0;
    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_Text; }
    /// Replaces the text (cut to the limit) and reports a change.
    void SetText(std::string text) { Replace(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Replace(std::move(text), false); }
    Text* TextComponent() const { return m_TextRef.Get(); }
    Graphic* Placeholder() const { return m_PlaceholderRef.Get(); }

    bool IsFocused() const { return m_Focused; }
    /// Focuses the field and opens the platform's text input.
    void ActivateInputField();
    /// Ends the edit (reporting OnEndEdit) and closes the text input.
    void DeactivateInputField();

    // ----- typing, delivered by the UI system while focused -----
    /// Inserts committed text at the end (as much as the limit and the content type allow).
    void InsertText(std::string_view text);
    /// Deletes the last character.
    void Backspace();
    /// Shows the IME's uncommitted preview (empty clears it).
    void SetComposition(std::string text);

    void Awake() override;
    void OnDisable() override;
    uint32_t HandledEvents() const override { return Selectable::HandledEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent& e) override;

private:
    friend struct UiComponentFields;
    friend class UiSystem;
    void Replace(std::string text, bool notify);
    void Refresh();
    /// Called by the UI system when focus moves away.
    void EndEdit();
    std::string Accepted(std::string_view text, size_t room) const;

    std::string m_Text;
    std::string m_Composition;
    bool m_Focused = false;
    Text* m_TextComponent = nullptr;   // set by content before Awake
    Graphic* m_Placeholder = nullptr;  // set by content before Awake
    ComponentRef<Text> m_TextRef;
    ComponentRef<Graphic> m_PlaceholderRef;
};

}  // namespace engine
