#pragma once
// Typed delegates with no result and zero to five arguments. A CallBack is an
// ordered list of bound calls, each a (target object, method) pair or a free
// function. Calls bound to the same target and method compare equal, which is
// how a listener finds its own registration again when it removes itself.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "base/events/TypeName.h"

template <typename... Args>
class CallBack {
    static_assert(sizeof...(Args) <= 5, "a CallBack takes at most five arguments");

public:
    /// One bound call of a CallBack.
    class Binding {
    public:
        virtual ~Binding() = default;
        virtual void Invoke(const Args&... args) const = 0;
        virtual bool Equals(const Binding& other) const = 0;
    };
    using BindingList = std::vector<std::shared_ptr<const Binding>>;

    /// A callback that calls nothing.
    CallBack() = default;

    /// Calls `method` on `target`; both must be non-null.
    template <typename T, typename Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T*, const Args&...>
    CallBack(T* target, Method method) {
        if (target == nullptr || method == nullptr) {
            throw std::invalid_argument("CallBack needs a target object and a method");
        }
        m_Bindings.push_back(std::make_shared<const MemberBinding<T, Method>>(target, method));
    }

    /// Calls the free function `function`, which must be non-null.
    template <typename Function>
        requires std::is_function_v<Function> && std::is_invocable_v<Function*, const Args&...>
    explicit CallBack(Function* function) {
        if (function == nullptr) {
            throw std::invalid_argument("CallBack needs a function");
        }
        m_Bindings.push_back(std::make_shared<const FunctionBinding<Function>>(function));
    }

    /// The calls of `first` followed by those of `second`.
    static CallBack Combine(const CallBack& first, const CallBack& second) {
        CallBack combined = first;
        combined.m_Bindings.insert(combined.m_Bindings.end(), second.m_Bindings.begin(), second.m_Bindings.end());
        return combined;
    }

    /// `source` without the last run of calls equal to the calls of `value`;
    /// `source` unchanged when it holds no such run.
    static CallBack Remove(const CallBack& source, const CallBack& value) {
        const BindingList& all = source.m_Bindings;
        const BindingList& part = value.m_Bindings;
        if (part.empty() || part.size() > all.size()) {
            return source;
        }
        for (std::size_t start = all.size() - part.size() + 1; start-- > 0;) {
            if (std::equal(part.begin(), part.end(), all.begin() + static_cast<std::ptrdiff_t>(start), SameCall)) {
                CallBack rest;
                rest.m_Bindings.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(start));
                rest.m_Bindings.insert(rest.m_Bindings.end(),
                                       all.begin() + static_cast<std::ptrdiff_t>(start + part.size()), all.end());
                return rest;
            }
        }
        return source;
    }

    /// True when the callback calls nothing.
    bool IsEmpty() const { return m_Bindings.empty(); }

    /// The bound calls in calling order.
    const BindingList& Bindings() const { return m_Bindings; }

    /// Calls every bound call in order; an exception stops the rest.
    void operator()(const Args&... args) const {
        for (const auto& binding : m_Bindings) {
            binding->Invoke(args...);
        }
    }

    friend bool operator==(const CallBack& a, const CallBack& b) {
        return std::equal(a.m_Bindings.begin(), a.m_Bindings.end(), b.m_Bindings.begin(), b.m_Bindings.end(),
                          SameCall);
    }

private:
    template <typename T, typename Method>
    class MemberBinding final : public Binding {
    public:
        MemberBinding(T* target, Method method) : m_Target(target), m_Method(method) {}
        void Invoke(const Args&... args) const override { std::invoke(m_Method, m_Target, args...); }
        bool Equals(const Binding& other) const override {
            const auto* same = dynamic_cast<const MemberBinding*>(&other);
            return same != nullptr && same->m_Target == m_Target && same->m_Method == m_Method;
        }

    private:
        T* m_Target;
        Method m_Method;
    };

    template <typename Function>
    class FunctionBinding final : public Binding {
    public:
        explicit FunctionBinding(Function* function) : m_Function(function) {}
        void Invoke(const Args&... args) const override { m_Function(args...); }
        bool Equals(const Binding& other) const override {
            const auto* same = dynamic_cast<const FunctionBinding*>(&other);
            return same != nullptr && same->m_Function == m_Function;
        }

    private:
        Function* m_Function;
    };

    static bool SameCall(const std::shared_ptr<const Binding>& a, const std::shared_ptr<const Binding>& b) {
        return a->Equals(*b);
    }

    BindingList m_Bindings;
};

/// "CallBack" for no arguments, else "CallBack<int, BaseResType>" and so on.
template <typename... Args>
struct TypeNameOf<CallBack<Args...>> {
    static std::string Get() {
        if constexpr (sizeof...(Args) == 0) {
            return "CallBack";
        } else {
            std::string names;
            ((names += (names.empty() ? "" : ", ") + TypeName<Args>()), ...);
            return "CallBack<" + names + ">";
        }
    }
};
