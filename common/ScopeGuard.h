#pragma once

#include <utility>

namespace halvex {

/// Runs an action when the scope is left, unless dismissed. The action must not throw.
template <class Action>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Action action) : action_(std::move(action)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    ~ScopeGuard()
    {
        if (armed_)
            action_();
    }

    void dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

/// Gives a variable another value until the scope is left.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    template <class U>
    ScopedValue(T& variable, U&& value)
        : variable_(variable), saved_(std::exchange(variable, std::forward<U>(value)))
    {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(saved_); }

private:
    T& variable_;
    T saved_;
};

} // namespace halvex
