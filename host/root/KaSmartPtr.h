#pragma once

#include <concepts>
#include <memory>
#include <utility>

/// Holds one reference to a `KaRxObject`. New objects come from `kaCreate`. The count is atomic, so
/// pointers to one object may live on several threads; one pointer is used by one thread at a time.
template <class T>
class KaSmartPtr {
public:
    KaSmartPtr() = default;

    /// Takes a further reference to `object`.
    KaSmartPtr(T* object) : object_(object)
    {
        if (object_)
            object_->addRef();
    }

    KaSmartPtr(const KaSmartPtr& other) : KaSmartPtr(other.object_) {}
    KaSmartPtr(KaSmartPtr&& other) noexcept : object_(other.detach()) {}

    template <class U>
    requires std::convertible_to<U*, T*> KaSmartPtr(KaSmartPtr<U> other) : object_(other.detach()) {}

    ~KaSmartPtr()
    {
        if (object_)
            object_->release();
    }

    KaSmartPtr& operator=(KaSmartPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    /// Takes over a reference that the caller holds.
    static KaSmartPtr adopt(T* object)
    {
        KaSmartPtr pointer;
        pointer.object_ = object;
        return pointer;
    }

    /// Hands the reference to the caller.
    [[nodiscard]] T* detach() { return std::exchange(object_, nullptr); }
    void reset() { *this = KaSmartPtr(); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    bool operator==(std::nullptr_t) const { return object_ == nullptr; }
    template <class U>
    bool operator==(const KaSmartPtr<U>& other) const
    {
        return object_ == other.get();
    }

private:
    T* object_ = nullptr;
};

template <class T, class... Arguments>
KaSmartPtr<T> kaCreate(Arguments&&... arguments)
{
    return KaSmartPtr<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

/// Shared ownership of an object that does not count its own references.
template <class T>
using KaSharedPtr = std::shared_ptr<T>;
