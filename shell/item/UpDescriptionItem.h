#pragma once
// One line of a level list: what a level brings, marked reached or locked
// against the level the data has.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class UpDescriptionItem : public engine::Component {
public:
    engine::Node* GreenMaskObj = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* DescriptionText = nullptr;
    engine::Node* UnLockObj = nullptr;
    engine::Node* LockObj = nullptr;

    void Init(int level, const std::string& des, int dataLevel);
};
