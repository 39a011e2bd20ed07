#pragma once
// The version-mismatch notice, raised by the key exchange when the server
// runs another version than this client.
#include <string>

#include "shell/window/WindowRoot.h"

namespace engine {
class Text;
}

class BanBenWnd : public WindowRoot {
public:
    engine::Text* BanBenText = nullptr;

    /// Shows the server's version text after the notice.
    void SetTip(const std::string& text);
};
