/*
 * Rebuilds the list from the data service's entries each time InitWnd runs.
 */
#include "shell/window/LogErrorWnd.h"

#include "base/core/PathDefine.h"
#include "engine/ui/Button.h"
#include "shell/item/LogErrorItem.h"
#include "state/DataSvc.h"

void LogErrorWnd::InitWnd() {
    // The base call takes the services, so it must come before dataSvc is used.
    WindowRoot::InitWnd();
    const auto& entries = dataSvc->LogErrorDatas();
    FillList<LogErrorItem>(ContentObj, entries.size(), PathDefine::LogErrorItem,
                           [&](LogErrorItem& item, size_t i) { item.Init(entries[i]); });
}

void LogErrorWnd::Start() { MaskCloseButton->OnClick.AddListener([this] { Close(); }); }
