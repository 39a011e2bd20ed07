/*
 * Defines the event table that the templates of EventCenter share, and builds the texts of the
 * errors they throw.
 */
#include "base/events/EventCenter.h"

#include <string_view>

#include "base/text/TextFormat.h"

std::map<EventSysType, EventCenter::Entry> EventCenter::m_EventTable;

// When a listener calls this during a Broadcast, the listeners still due are skipped, because
// their event no longer has an entry.
void EventCenter::Clear() {
    m_EventTable.clear();
}

EventCenterError EventCenter::MakeError(ErrorKind kind, EventSysType eventType, const std::string& heldType,
                                        const std::string& givenType) {
    std::string_view pattern;
    // The two type names appear in the AddType and RemoveType patterns alone; the other patterns
    // refer just to {0}.
    switch (kind) {
        case ErrorKind::AddType:
            pattern = "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}";
            break;
        case ErrorKind::MissingEvent: pattern = "移除监听错误：没有事件码{0}"; break;
        case ErrorKind::EmptyEvent: pattern = "移除监听错误：事件{0}没有对应的委托"; break;
        case ErrorKind::RemoveType:
            pattern = "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}";
            break;
        case ErrorKind::BroadcastType: pattern = "广播事件错误：事件{0}对应委托具有不同的类型"; break;
    }
    return EventCenterError(FormatText(pattern, {EventSysTypeName(eventType), heldType, givenType}));
}
