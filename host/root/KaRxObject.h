#pragma once

#include "host/root/KaError.h"
#include "host/root/KaSmartPtr.h"

#include <atomic>

class KaRxClass;

/// Base of the host's reference-counted objects. Counting is thread-safe.
///
/// An object is born with one reference, which `kaCreate` hands to its caller. A member or a local
/// object keeps that reference, so balanced references to it never delete it.
class KaRxObject {
public:
    KaRxObject() = default;
    KaRxObject(const KaRxObject&) {}
    KaRxObject& operator=(const KaRxObject&) { return *this; }
    virtual ~KaRxObject();

    virtual void addRef() const;
    virtual void release() const;
    int numRefs() const { return references_.load(std::memory_order_acquire); }

    static KaRxClass* desc();
    /// The nearest registered class of this object; never null.
    virtual KaRxClass* isA() const;
    bool isKindOf(const KaRxClass* rxClass) const;

    /// This object if it is of class `protocol`, else the extension that its class or the nearest
    /// ancestor has for `protocol`, else null. No reference is added.
    virtual KaRxObject* queryX(const KaRxClass* protocol) const;

private:
    mutable std::atomic<int> references_{1};
};

using KaRxObjectPtr = KaSmartPtr<KaRxObject>;

/// A `T` whose lifetime is its owner's: references to it are not counted.
template <class T>
class KaStaticRxObject final : public T {
public:
    using T::T;
    void addRef() const override {}
    void release() const override {}
};

/// `object` as a `T`, or its protocol extension `T`; null when it is neither.
template <class T>
KaSmartPtr<T> kaQuery(const KaRxObject* object)
{
    if (!object)
        return nullptr;
    KaRxObject* found = object->queryX(T::desc());
    return dynamic_cast<T*>(found ? found : const_cast<KaRxObject*>(object));
}

/// As `kaQuery`, but an object that is no `T` throws `KaError_NotThatKindOfClass`. Null stays null.
template <class T>
KaSmartPtr<T> kaCast(const KaRxObject* object)
{
    KaSmartPtr<T> result = kaQuery<T>(object);
    if (object && !result)
        throw KaError_NotThatKindOfClass(object->isA(), T::desc());
    return result;
}

template <class T, class U>
KaSmartPtr<T> kaQuery(const KaSmartPtr<U>& object)
{
    return kaQuery<T>(object.get());
}

template <class T, class U>
KaSmartPtr<T> kaCast(const KaSmartPtr<U>& object)
{
    return kaCast<T>(object.get());
}

/// Told when a class's application is renamed.
using KaAppNameChangeCallback = void (*)(const KaRxClass* rxClass, KaString& newAppName, int saveVersion);

/// In the public section of a class that has a descriptor; `KA_DEFINE_CLASS` goes in its source.
///
/// `desc` is null outside `rxInit` and `rxUninit`. A second `rxInit` throws `eAlreadyRegistered`;
/// `rxUninit` and `createObject` without a registration throw `eNotRegistered`.
#define KA_DECLARE_CLASS(Class)                                                                              \
    static KaRxClass* desc();                                                                                \
    KaRxClass* isA() const override;                                                                         \
    static void rxInit(KaAppNameChangeCallback callback = nullptr);                                          \
    static void rxUninit();                                                                                  \
    static KaSmartPtr<Class> createObject()
