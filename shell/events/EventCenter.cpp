/*
 * Holds the one listener table behind every event and builds the messages for mismatched, missing
 * or empty registrations. The message functions only return text and leave the table alone, so
 * reporting it is up to the caller.
 */
#include "shell/events/EventCenter.h"

#include "shell/text/TextFormat.h"

std::map<EventSysType, EventCenter::Entry> EventCenter::m_EventTable;

void EventCenter::Clear() {
    m_EventTable.clear();
}

std::string EventCenter::AddTypeError(EventSysType eventType, const std::string& heldType,
                                      const std::string& addedType) {
    // The list order must match the placeholders: {0} is the event, {1} the type already held and
    // {2} the type being added.
    return FormatText("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
                      {EventSysTypeName(eventType), heldType, addedType});
}

std::string EventCenter::MissingEventError(EventSysType eventType) {
    return FormatText("移除监听错误：没有事件码{0}", {EventSysTypeName(eventType)});
}

std::string EventCenter::EmptyEventError(EventSysType eventType) {
    return FormatText("移除监听错误：事件{0}没有对应的委托", {EventSysTypeName(eventType)});
}

std::string EventCenter::RemoveTypeError(EventSysType eventType, const std::string& heldType,
                                         const std::string& removedType) {
    return FormatText("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
                      {EventSysTypeName(eventType), heldType, removedType});
}

std::string EventCenter::BroadcastTypeError(EventSysType eventType) {
    return FormatText("广播事件错误：事件{0}对应委托具有不同的类型", {EventSysTypeName(eventType)});
}
