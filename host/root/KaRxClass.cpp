#include "host/root/KaRxClass.h"

#include "host/root/KaRxDictionary.h"

#include <algorithm>

// The root descriptors and the dictionary are never destroyed: static objects of other libraries may
// still use them while the process ends.

KaRxClass* KaRxObject::desc()
{
    static auto* const descriptor = new KaRxClass({.name = L"KaRxObject"}, nullptr);
    return descriptor;
}

KaRxClass* KaRxClass::desc()
{
    static auto* const descriptor = new KaRxClass({.name = L"KaRxClass"}, KaRxObject::desc());
    return descriptor;
}

KaRxDictionary* karxClassDictionary()
{
    static auto* const dictionary = [] {
        auto* classes = new KaRxDictionary;
        for (KaRxClass* root : {KaRxObject::desc(), KaRxClass::desc()})
            classes->putAt(root->name(), root);
        return classes;
    }();
    return dictionary;
}

KaRxClass::KaRxClass(KaRxClassInfo info, KaRxClass* parent) : info_(std::move(info)), parent_(parent) {}

KaRxClass* KaRxClass::isA() const
{
    return desc();
}

bool KaRxClass::isDerivedFrom(const KaRxClass* ancestor) const
{
    for (const KaRxClass* rxClass = this; rxClass; rxClass = rxClass->myParent()) {
        if (rxClass == ancestor)
            return true;
    }
    return false;
}

KaRxObjectPtr KaRxClass::create() const
{
    return info_.constructor ? info_.constructor() : nullptr;
}

KaRxObjectPtr KaRxClass::addX(KaRxClass* protocol, KaRxObject* extension)
{
    if (!protocol)
        throw KaError(eNotRegistered);
    KaRxObjectPtr previous = delX(protocol);
    extensions_.push_back({protocol, extension});
    return previous;
}

KaRxObjectPtr KaRxClass::delX(const KaRxClass* protocol)
{
    const auto found = std::find_if(extensions_.begin(), extensions_.end(), [&](const Extension& extension) {
        return extension.protocol.get() == protocol;
    });
    if (found == extensions_.end())
        return nullptr;
    KaRxObjectPtr previous = found->object;
    extensions_.erase(found);
    return previous;
}

KaRxObject* KaRxClass::findX(const KaRxClass* protocol) const
{
    for (const KaRxClass* rxClass = this; rxClass; rxClass = rxClass->myParent()) {
        for (const Extension& extension : rxClass->extensions_) {
            if (extension.protocol.get() == protocol)
                return extension.object.get();
        }
    }
    return nullptr;
}

KaRxClass* newKaRxClass(KaRxClassInfo info, KaRxClass* parent)
{
    if (!parent)
        throw KaError(eNotRegistered);
    if (karxClassDictionary()->getAt(info.name))
        throw KaError(eAlreadyRegistered);
    const auto descriptor = kaCreate<KaRxClass>(std::move(info), parent);
    karxClassDictionary()->putAt(descriptor->name(), descriptor.get());
    return descriptor.get();
}

void deleteKaRxClass(KaRxClass* rxClass)
{
    if (!rxClass || !karxClassDictionary()->remove(rxClass->name()))
        throw KaError(eNotRegistered);
}

KaRxObjectPtr karxCreateObject(const KaString& className)
{
    const auto descriptor = kaCast<KaRxClass>(karxClassDictionary()->getAt(className));
    return descriptor ? descriptor->create() : nullptr;
}
