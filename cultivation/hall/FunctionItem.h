#pragma once
// An entry of the sect hall's function list: one function the post opens,
// its icon, name and progress text.
#include "shell/item/ItemRoot.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class FunctionItem : public ItemRoot {
public:
    engine::Image* FunctionImage = nullptr;
    engine::Text* FunctionNameText = nullptr;
    engine::Text* FunctionParameterText = nullptr;

    using ItemRoot::Init;
    /// Shows the function of `functionType` (a ZongMenFunctionType); any other leaves the entry as it was.
    void Init(int functionType);
};
