#pragma once
// One line of the error log: when, which module, what went wrong.
#include "shell/item/ItemRoot.h"
#include "state/LogErrorData.h"

namespace engine {
class Text;
}

class LogErrorItem : public ItemRoot {
public:
    engine::Text* LogErrorText = nullptr;

    using ItemRoot::Init;
    void Init(const LogErrorData& data);
};
