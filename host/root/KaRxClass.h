#pragma once

#include "host/root/KaRxObject.h"

#include <cstdint>
#include <type_traits>
#include <vector>

class KaRxDictionary;

using KaPseudoConstructor = KaRxObjectPtr (*)();

/// What a class says of itself when it is registered.
struct KaRxClassInfo {
    KaString name{};
    KaString dxfName{};
    KaString appName{};
    int dwgVersion = 0;
    int maintenanceVersion = 0;
    std::uint32_t proxyFlags = 0;
    std::uint32_t flags = 0;
    KaPseudoConstructor constructor = nullptr;
    KaAppNameChangeCallback appNameCallback = nullptr;
};

/// A class descriptor. Descriptors may be read on any thread, but classes and extensions are added and
/// removed only while no other thread uses them.
class KaRxClass : public KaRxObject {
public:
    KaRxClass(KaRxClassInfo info, KaRxClass* parent);

    static KaRxClass* desc();
    KaRxClass* isA() const override;

    const KaRxClassInfo& info() const { return info_; }
    const KaString& name() const { return info_.name; }
    std::uint32_t flags() const { return info_.flags; }
    KaRxClass* myParent() const { return parent_.get(); }
    /// True for the class itself too.
    bool isDerivedFrom(const KaRxClass* ancestor) const;

    /// A new object; null when the class has no constructor.
    KaRxObjectPtr create() const;

    /// Attaches and detaches the protocol extension of this class. Both answer the one before.
    KaRxObjectPtr addX(KaRxClass* protocol, KaRxObject* extension);
    KaRxObjectPtr delX(const KaRxClass* protocol);
    /// The extension of this class or of its nearest ancestor that has one.
    KaRxObject* findX(const KaRxClass* protocol) const;

private:
    struct Extension {
        KaSmartPtr<KaRxClass> protocol;
        KaRxObjectPtr object;
    };

    KaRxClassInfo info_;
    KaSmartPtr<KaRxClass> parent_;
    std::vector<Extension> extensions_;
};

/// Registers a class; the class dictionary owns the descriptor. Throws `eAlreadyRegistered` when the
/// name is taken and `eNotRegistered` for a null parent.
KaRxClass* newKaRxClass(KaRxClassInfo info, KaRxClass* parent);
/// Throws `eNotRegistered` for null.
void deleteKaRxClass(KaRxClass* rxClass);

/// The registered classes by name.
KaRxDictionary* karxClassDictionary();

/// A new object of the named class; null when there is no such class or it has no constructor.
KaRxObjectPtr karxCreateObject(const KaString& className);

/// The descriptor of `Class`, behind `KA_DEFINE_CLASS`.
template <class Class>
class KaRxRegistration {
public:
    static inline KaRxClass* descriptor = nullptr;

    static void add(KaRxClassInfo info, const char* name, KaRxClass* parent, KaAppNameChangeCallback callback)
    {
        if (descriptor)
            throw KaError(eAlreadyRegistered);
        if (info.name.empty())
            info.name = KaString(name);
        if constexpr (std::is_default_constructible_v<Class>) {
            if (!info.constructor)
                info.constructor = []() -> KaRxObjectPtr { return kaCreate<Class>(); };
        }
        info.appNameCallback = callback;
        descriptor = newKaRxClass(std::move(info), parent);
    }

    static void remove() { deleteKaRxClass(std::exchange(descriptor, nullptr)); }

    static KaSmartPtr<Class> create()
    {
        if (!descriptor)
            throw KaError(eNotRegistered);
        return kaCast<Class>(descriptor->create());
    }
};

/// Defines what `KA_DECLARE_CLASS` declared. Further arguments are designated initialisers of a
/// `KaRxClassInfo`; the name and the constructor default to those of the C++ class.
#define KA_DEFINE_CLASS_WITH(Class, Parent, ...)                                                             \
    KaRxClass* Class::desc()                                                                                 \
    {                                                                                                        \
        return KaRxRegistration<Class>::descriptor;                                                          \
    }                                                                                                        \
    KaRxClass* Class::isA() const                                                                            \
    {                                                                                                        \
        return desc() ? desc() : Parent::isA();                                                              \
    }                                                                                                        \
    void Class::rxInit(KaAppNameChangeCallback callback)                                                     \
    {                                                                                                        \
        KaRxRegistration<Class>::add(KaRxClassInfo{__VA_ARGS__}, #Class, Parent::desc(), callback);          \
    }                                                                                                        \
    void Class::rxUninit()                                                                                   \
    {                                                                                                        \
        KaRxRegistration<Class>::remove();                                                                   \
    }                                                                                                        \
    KaSmartPtr<Class> Class::createObject()                                                                  \
    {                                                                                                        \
        return KaRxRegistration<Class>::create();                                                            \
    }                                                                                                        \
    static_assert(std::is_base_of_v<Parent, Class>)

#define KA_DEFINE_CLASS(Class, Parent) KA_DEFINE_CLASS_WITH(Class, Parent, .name = {})
