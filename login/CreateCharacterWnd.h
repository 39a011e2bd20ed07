#pragma once
// The character creation window of a new account: the Dao name (checked
// with the server on request), the sex and one of three portraits of it.
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Image;
class InputField;
class Toggle;
}  // namespace engine

class CreateCharacterWnd : public WindowRoot {
public:
    /// Portraits per sex, numbered from 0.
    static constexpr int kLiHuiCount = 3;

    engine::Toggle* BoyToggle = nullptr;
    engine::Toggle* GirlToggle = nullptr;
    engine::Image* CharacterImage = nullptr;
    engine::InputField* NameInPutField = nullptr;
    engine::Button* CheckNameButton = nullptr;
    engine::Button* CreateButton = nullptr;
    engine::Button* NextLiHuiButton = nullptr;
    engine::Button* LastLiHuiButton = nullptr;

    /// True for male.
    bool m_CurrentSex = true;
    /// The portrait number, 0 to kLiHuiCount - 1.
    int m_LiHui = 0;

    void Start() override;

protected:
    void InitWnd() override;

private:
    void OnSexToggle(bool on, bool isBoy);
    /// Steps the portrait by `step` (wrapping) and shows it.
    void StepLiHui(int step);
    void ShowLiHui();
    void ClickCheckName();
    void ClickCreate();
    /// True when a name is typed; else the tip shows.
    bool HasName() const;
};
