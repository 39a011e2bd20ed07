#pragma once
// The global publish/subscribe hub. Windows and scene items register a
// CallBack for an EventSysType; whoever changes the matching state
// broadcasts it with up to five typed arguments. One event carries one
// CallBack type: mixing types is refused with an EventCenterError, which
// ends the handler that made the mistake. Main thread only, no locking.
#include <algorithm>
#include <any>
#include <map>
#include <stdexcept>
#include <string>

#include "base/events/CallBack.h"
#include "base/events/EventSysType.h"

/// A listener of the wrong type, a removal that finds nothing to remove, or a
/// broadcast with the wrong argument types.
class EventCenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventCenter {
public:
    /// Adds `callBack` after the listeners of `eventType`; throws
    /// EventCenterError when the event already holds another CallBack type.
    template <typename... Args>
    static void AddListener(EventSysType eventType, const CallBack<Args...>& callBack) {
        Entry& entry = m_EventTable[eventType];
        const CallBack<Args...>* held = std::any_cast<CallBack<Args...>>(&entry.callBack);
        if (held == nullptr && entry.callBack.has_value()) {
            throw MakeError(ErrorKind::AddType, eventType, entry.typeName, TypeName<CallBack<Args...>>());
        }
        Store(entry, CallBack<Args...>::Combine(held != nullptr ? *held : CallBack<Args...>{}, callBack));
    }

    /// Removes the last registration equal to `callBack` (none: no change);
    /// the event's entry goes when no listener is left. Throws
    /// EventCenterError when the event has no entry, an empty one, or one of
    /// another CallBack type.
    template <typename... Args>
    static void RemoveListener(EventSysType eventType, const CallBack<Args...>& callBack) {
        const auto found = m_EventTable.find(eventType);
        if (found == m_EventTable.end()) {
            throw MakeError(ErrorKind::MissingEvent, eventType);
        }
        Entry& entry = found->second;
        if (!entry.callBack.has_value()) {
            throw MakeError(ErrorKind::EmptyEvent, eventType);
        }
        const CallBack<Args...>* held = std::any_cast<CallBack<Args...>>(&entry.callBack);
        if (held == nullptr) {
            throw MakeError(ErrorKind::RemoveType, eventType, entry.typeName, TypeName<CallBack<Args...>>());
        }
        const CallBack<Args...> rest = CallBack<Args...>::Remove(*held, callBack);
        if (rest.IsEmpty()) {
            m_EventTable.erase(found);
        } else {
            Store(entry, rest);
        }
    }

    /// Calls the listeners of `eventType` in the order they were added, with
    /// `args`. No listener: nothing happens. An exception of a listener goes
    /// to the caller and the later listeners are not called. Throws
    /// EventCenterError when the listeners take other argument types.
    template <typename... Args>
    static void Broadcast(EventSysType eventType, const Args&... args) {
        const auto found = m_EventTable.find(eventType);
        if (found == m_EventTable.end()) {
            return;
        }
        const CallBack<Args...>* held = std::any_cast<CallBack<Args...>>(&found->second.callBack);
        if (held == nullptr) {
            throw MakeError(ErrorKind::BroadcastType, eventType);
        }
        // The listeners run from a copy, so adding or removing listeners
        // during the broadcast is safe. A listener removed meanwhile is
        // skipped: its target may already be gone.
        const CallBack<Args...> listeners = *held;
        for (const auto& binding : listeners.Bindings()) {
            if (IsStillListening<Args...>(eventType, binding.get())) {
                binding->Invoke(args...);
            }
        }
    }

    /// Drops every listener of every event: for tests and shutdown only.
    static void Clear();

private:
    // One event's listeners: a combined CallBack of one type, or nothing.
    struct Entry {
        std::any callBack;
        std::string typeName;
    };

    template <typename... Args>
    static void Store(Entry& entry, const CallBack<Args...>& callBack) {
        if (callBack.IsEmpty()) {
            entry.callBack.reset();
            entry.typeName.clear();
        } else {
            entry.callBack = callBack;
            entry.typeName = TypeName<CallBack<Args...>>();
        }
    }

    template <typename... Args>
    static bool IsStillListening(EventSysType eventType, const typename CallBack<Args...>::Binding* binding) {
        const auto found = m_EventTable.find(eventType);
        if (found == m_EventTable.end()) {
            return false;
        }
        const CallBack<Args...>* held = std::any_cast<CallBack<Args...>>(&found->second.callBack);
        return held != nullptr && std::ranges::any_of(held->Bindings(), [binding](const auto& listening) {
                   return listening.get() == binding;
               });
    }

    enum class ErrorKind { AddType, MissingEvent, EmptyEvent, RemoveType, BroadcastType };
    // The error of `kind` for `eventType`; `heldType` and `givenType` name the
    // CallBack types of the type errors.
    static EventCenterError MakeError(ErrorKind kind, EventSysType eventType, const std::string& heldType = {},
                                      const std::string& givenType = {});

    static std::map<EventSysType, Entry> m_EventTable;
};
