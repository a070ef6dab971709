#include "host/drawing/KaDbProxy.h"

// A proxy answers the class it stands for, so that it files itself as an object of that class did.
#define KA_DEFINE_PROXY_CLASS(Class, Parent)                                                                 \
    KaRxClass* Class::desc()                                                                                 \
    {                                                                                                        \
        return KaRxRegistration<Class>::descriptor;                                                          \
    }                                                                                                        \
    KaRxClass* Class::isA() const                                                                            \
    {                                                                                                        \
        if (originalClass())                                                                                 \
            return originalClass();                                                                          \
        return desc() ? desc() : Parent::isA();                                                              \
    }                                                                                                        \
    void Class::rxInit(KaAppNameChangeCallback callback)                                                     \
    {                                                                                                        \
        KaRxRegistration<Class>::add(KaRxClassInfo{.flags = kClassFiledByUndo | kClassLoadsOnThreads},       \
                                     #Class, Parent::desc(), callback);                                      \
    }                                                                                                        \
    void Class::rxUninit()                                                                                   \
    {                                                                                                        \
        KaRxRegistration<Class>::remove();                                                                   \
    }                                                                                                        \
    KaSmartPtr<Class> Class::createObject()                                                                  \
    {                                                                                                        \
        return KaRxRegistration<Class>::create();                                                            \
    }

KA_DEFINE_PROXY_CLASS(KaDbProxyObject, KaDbObject)
KA_DEFINE_PROXY_CLASS(KaDbProxyEntity, KaDbEntity)

void KaDbProxyData::readRest(KaDbDwgFiler* filer)
{
    auto* stream = dynamic_cast<KaDwgR21FileSplitStream*>(filer);
    if (!stream)
        throw KaError(eNotImplemented, L"A proxy reads only object data streams");
    raw_ = stream->rdRemainder();
}

void KaDbProxyData::writeRest(KaDbDwgFiler* filer) const
{
    auto* stream = dynamic_cast<KaDwgR21FileSplitStream*>(filer);
    if (!stream)
        throw KaError(eNotImplemented, L"A proxy writes only object data streams");
    stream->wrRaw(raw_);
}

KaRxClass* KaDbProxyObject::saveAsClass(KaRxClass* ownClass) const
{
    return originalClass() ? originalClass() : ownClass;
}

void KaDbProxyObject::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbObject::dwgOutFields(filer);
    writeRest(filer);
}

void KaDbProxyObject::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbObject::dwgInFields(filer);
    readRest(filer);
}

KaRxClass* KaDbProxyEntity::saveAsClass(KaRxClass* ownClass) const
{
    return originalClass() ? originalClass() : ownClass;
}

void KaDbProxyEntity::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbEntity::dwgOutFields(filer);
    writeRest(filer);
}

void KaDbProxyEntity::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbEntity::dwgInFields(filer);
    readRest(filer);
}
