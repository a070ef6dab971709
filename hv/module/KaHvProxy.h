#pragma once

#include "host/drawing/KaDbProxy.h"

/// The proxies of the module: what an object data stream restores when the runtime does not know the
/// stored class but the drawing's class map does. They keep the stored data and write it back unchanged.
/// Reference-counted like every database object: the database holds the one it was read into. Used as
/// their database is, from one thread at a time.
class KaHvProxyObject : public KaDbProxyObject {
public:
    KA_DECLARE_CLASS(KaHvProxyObject);
    /// A new object of the class, with one reference.
    static KaRxObjectPtr pseudoConstructor();
};

class KaHvProxyEntity : public KaDbProxyEntity {
public:
    KA_DECLARE_CLASS(KaHvProxyEntity);
    /// A new object of the class, with one reference.
    static KaRxObjectPtr pseudoConstructor();
};
