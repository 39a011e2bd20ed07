/*
 * Fills one level line and picks its marks: the line for level 10 is locked at data level 9 and
 * reached from 10 on.
 */
#include "shell/item/UpDescriptionItem.h"

#include "engine/scene/Node.h"
#include "shell/ui/ElementOps.h"

void UpDescriptionItem::Init(int level, const std::string& des, int dataLevel) {
    const bool reached = dataLevel >= level;
    ElementOps::SetActive(GreenMaskObj, reached);
    ElementOps::SetActive(LockObj, !reached);
    ElementOps::SetActive(UnLockObj, reached);
    ElementOps::SetText(LevelText, std::to_string(level) + "级");
    ElementOps::SetText(DescriptionText, des);
}
