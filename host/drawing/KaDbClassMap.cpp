#include "host/drawing/KaDbClassMap.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbProxy.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaRxDictionary.h"

#include <algorithm>
#include <array>

namespace {

struct FixedClass {
    std::uint16_t index;
    KaRxClass* (*descriptor)();
};

constexpr std::array kFixedClasses = {
    FixedClass{7, &KaDbBlockReference::desc},
    FixedClass{17, &KaDbArc::desc},
    FixedClass{19, &KaDbLine::desc},
    FixedClass{38, &KaDb3dSolid::desc},
    FixedClass{42, &KaDbDictionary::desc},
    FixedClass{48, &KaDbBlockTable::desc},
    FixedClass{49, &KaDbBlockTableRecord::desc},
    FixedClass{50, &KaDbLayerTable::desc},
    FixedClass{51, &KaDbLayerTableRecord::desc},
    FixedClass{52, &KaDbTextStyleTable::desc},
    FixedClass{53, &KaDbTextStyleTableRecord::desc},
    FixedClass{56, &KaDbLinetypeTable::desc},
    FixedClass{57, &KaDbLinetypeTableRecord::desc},
    FixedClass{60, &KaDbViewTable::desc},
    FixedClass{61, &KaDbViewTableRecord::desc},
    FixedClass{62, &KaDbUCSTable::desc},
    FixedClass{63, &KaDbUCSTableRecord::desc},
    FixedClass{64, &KaDbViewportTable::desc},
    FixedClass{65, &KaDbViewportTableRecord::desc},
    FixedClass{66, &KaDbRegAppTable::desc},
    FixedClass{67, &KaDbRegAppTableRecord::desc},
    FixedClass{68, &KaDbDimStyleTable::desc},
    FixedClass{69, &KaDbDimStyleTableRecord::desc},
    FixedClass{83, &KaDbProxyObject::desc},
    FixedClass{84, &KaDbProxyEntity::desc},
};

} // namespace

KaRxClass* kadbDwgClassMapDesc(std::uint16_t index)
{
    for (const FixedClass& fixed : kFixedClasses) {
        if (fixed.index == index)
            return fixed.descriptor();
    }
    return nullptr;
}

std::uint16_t kadbDwgClassMapIndex(const KaRxClass* rxClass)
{
    for (const FixedClass& fixed : kFixedClasses) {
        if (rxClass && fixed.descriptor() == rxClass)
            return fixed.index;
    }
    return 0;
}

KaRxClass* KaDbClassMapEntry::descriptor() const
{
    if (auto registered = kaQuery<KaRxClass>(karxClassDictionary()->getAt(className)))
        return registered.get();
    if (!own_) {
        // Derived from the proxy class, and without the undo flag: the map's classes were filed as such.
        KaRxClass* parent = isEntity ? KaDbProxyEntity::desc() : KaDbProxyObject::desc();
        own_ = kaCreate<KaRxClass>(KaRxClassInfo{.name = className,
                                                 .dxfName = dxfName,
                                                 .appName = appName,
                                                 .proxyFlags = proxyFlags,
                                                 .flags = kClassLoadsOnThreads},
                                   parent ? parent : KaRxObject::desc());
    }
    return own_.get();
}

KaSmartPtr<KaDbObject> KaDbClassMapEntry::create() const
{
    if (auto registered = kaQuery<KaRxClass>(karxClassDictionary()->getAt(className)))
        return kaQuery<KaDbObject>(registered->create());
    if (isEntity) {
        auto proxy = kaCreate<KaDbProxyEntity>();
        proxy->setOriginalClass(descriptor());
        return proxy;
    }
    auto proxy = kaCreate<KaDbProxyObject>();
    proxy->setOriginalClass(descriptor());
    return proxy;
}

void KaDbClassMap::use(const KaRxClass* rxClass)
{
    if (!rxClass || kadbDwgClassMapIndex(rxClass) || find(rxClass->name()))
        return;
    KaDbClassMapEntry entry;
    entry.className = rxClass->name();
    entry.dxfName = rxClass->info().dxfName;
    entry.appName = rxClass->info().appName;
    entry.proxyFlags = std::uint16_t(rxClass->info().proxyFlags);
    entry.isEntity = KaDbEntity::desc() && rxClass->isDerivedFrom(KaDbEntity::desc());
    add(std::move(entry));
}

const KaDbClassMapEntry* KaDbClassMap::find(const KaString& className) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const KaDbClassMapEntry& entry) {
        return entry.className == className;
    });
    return found == entries_.end() ? nullptr : &*found;
}

void KaDbClassMap::add(KaDbClassMapEntry entry)
{
    if (find(entry.className))
        throw KaError(eDuplicateKey);
    if (entry.number == 0)
        entry.number = std::uint16_t(kFirstNumber + entries_.size());
    entries_.push_back(std::move(entry));
}

void KaDbClassMap::dwgOutClassesData(KaDbDwgFiler* filer) const
{
    filer->wrInt16(std::int16_t(entries_.size()));
    for (const KaDbClassMapEntry& entry : entries_) {
        filer->wrInt16(std::int16_t(entry.number));
        filer->wrInt16(std::int16_t(entry.proxyFlags));
        filer->wrString(entry.appName);
        filer->wrString(entry.className);
        filer->wrString(entry.dxfName);
        filer->wrBool(entry.isEntity);
    }
}

void KaDbClassMap::dwgInClassesData(KaDbDwgFiler* filer)
{
    const auto count = std::uint16_t(filer->rdInt16());
    KaDbClassMap read;
    for (unsigned i = 0; i < count; ++i) {
        KaDbClassMapEntry entry;
        entry.number = std::uint16_t(filer->rdInt16());
        entry.proxyFlags = std::uint16_t(filer->rdInt16());
        entry.appName = filer->rdString();
        entry.className = filer->rdString();
        entry.dxfName = filer->rdString();
        entry.isEntity = filer->rdBool();
        read.add(std::move(entry));
    }
    *this = std::move(read);
}

const KaDbClassMapEntry* getClassByName(KaDbDatabase* database, const KaString& className)
{
    return database ? database->classMap().find(className) : nullptr;
}
