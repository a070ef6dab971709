#pragma once

#include "hv/revision/KaHvStorage.h"

class KaDbDatabase;
class KaDbFilerController;

/// A storage that also stores a database's header and class map. Locking, threads and errors as for the
/// storage; the database and the controller stay the caller's.
class KaHvWriter : public KaHvStorage {
public:
    /// Stores the header blob and answers its key.
    virtual void writeDatabase(KaDbDatabase* database, KaHvDigest& digest,
                               KaDbFilerController* controller) = 0;
    /// Stores the class map blob and answers its key.
    virtual void writeClasses(KaDbDatabase* database, KaHvDigest& digest,
                              KaDbFilerController* controller) = 0;
};

/// A storage that also reads a database's header and class map back.
class KaHvReader : public KaHvStorage {
public:
    virtual void readClasses(const KaHvDigest& digest, KaDbDatabase* database,
                             KaDbFilerController* controller) = 0;
    virtual void readDatabase(const KaHvDigest& digest, KaDbDatabase* database,
                              KaDbFilerController* controller) = 0;
};
