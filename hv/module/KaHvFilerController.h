#pragma once

#include "host/drawing/KaDbFilerController.h"

class KaHvStorage;

/// The module's filer controller, bound to the outside storage its database was read from or written
/// to (null when there is none). Objects are never loaded by file offset; ending a load first loads
/// every object that is not loaded yet.
class KaHvFilerController : public KaDbFilerController {
public:
    KA_DECLARE_CLASS(KaHvFilerController);
    KaHvFilerController();
    ~KaHvFilerController() override;
    /// A new object of the class, with one reference.
    static KaRxObjectPtr pseudoConstructor();

    KaHvStorage* storage() const;
    void setStorage(KaSmartPtr<KaHvStorage> storage);

    KaSmartPtr<KaDbObject> loadObject(unsigned long offset) override;
    void endDbLoading() override;
    /// A loading procedure over the database's objects that reads through `storage`; the thread count
    /// is not used. Null when there is no storage or no database.
    KaSmartPtr<KaApcAtom> beginMTLoading(int threads) override;

private:
    KaSmartPtr<KaHvStorage> storage_;
};
