#include "host/drawing/KaDbProxy.h"

KA_DEFINE_CLASS_WITH(KaDbProxyObject, KaDbObject, .flags = kClassFiledByUndo | kClassLoadsOnThreads);
KA_DEFINE_CLASS_WITH(KaDbProxyEntity, KaDbEntity, .flags = kClassFiledByUndo | kClassLoadsOnThreads);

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
