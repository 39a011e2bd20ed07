#pragma once
// A list of callbacks a widget raises (a button's click, a toggle's change).
// Listeners may add or remove listeners while the event runs; the change
// takes effect from the next Invoke. Each listener is game code, so each
// runs guarded: one that throws is logged and the others still run.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for RemoveListener.
    int AddListener(Listener listener) {
        m_Listeners.push_back({++m_NextId, std::move(listener)});
        return m_NextId;
    }
    /// Removes the listener with this id (no effect for an unknown id).
    void RemoveListener(int id) {
        std::erase_if(m_Listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    size_t ListenerCount() const { return m_Listeners.size(); }

    /// Calls every listener in the order added.
    void Invoke(Args... args) const {
        const std::vector<Entry> listeners = m_Listeners;
        for (const Entry& e : listeners) GuardedCall("UI callback", [&] { e.fn(args...); });
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_Listeners;
    int m_NextId = 0;
};

}  // namespace engine
