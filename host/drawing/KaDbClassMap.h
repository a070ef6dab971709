#pragma once

#include "host/root/KaRxClass.h"

#include <cstdint>
#include <vector>

class KaDbDatabase;
class KaDbDwgFiler;
class KaDbObject;

/// A class of a drawing that has no fixed number in the file format.
class KaDbClassMapEntry {
public:
    std::uint16_t number = 0;
    std::uint16_t proxyFlags = 0;
    KaString appName, className, dxfName;
    bool isEntity = false;

    /// The registered class of that name, or a descriptor of the map's own, registered nowhere.
    KaRxClass* descriptor() const;
    /// An object of the class; a proxy of the host's when the class is not registered.
    KaSmartPtr<KaDbObject> create() const;

private:
    mutable KaSmartPtr<KaRxClass> own_;
};

/// The classes of a drawing, numbered from 500 in the order they were first used. Entries answered by
/// pointer belong to the map and last until it changes. `add` throws `eDuplicateKey` for a class
/// entered already. Used as its database is, from one thread at a time.
class KaDbClassMap {
public:
    static constexpr std::uint16_t kFirstNumber = 500;

    /// Enters the class, unless it has a fixed number or is entered already.
    void use(const KaRxClass* rxClass);
    const KaDbClassMapEntry* find(const KaString& className) const;
    const std::vector<KaDbClassMapEntry>& entries() const { return entries_; }
    void add(KaDbClassMapEntry entry);

    void dwgOutClassesData(KaDbDwgFiler* filer) const;
    /// Replaces the entries; on an error the map is unchanged.
    void dwgInClassesData(KaDbDwgFiler* filer);

private:
    std::vector<KaDbClassMapEntry> entries_;
};

/// The class-map entry of a class of `database`; null when it has none.
const KaDbClassMapEntry* getClassByName(KaDbDatabase* database, const KaString& className);

/// The registered class behind a fixed class number of the file format; null when there is none.
KaRxClass* kadbDwgClassMapDesc(std::uint16_t index);
/// The fixed number of a class; 0 when it has none.
std::uint16_t kadbDwgClassMapIndex(const KaRxClass* rxClass);
