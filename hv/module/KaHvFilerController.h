#pragma once

#include "host/drawing/KaDbFilerController.h"

/// The module's filer controller. Objects are never loaded by file offset; ending a load first loads
/// every object that is not loaded yet.
class KaHvFilerController : public KaDbFilerController {
public:
    KA_DECLARE_CLASS(KaHvFilerController);
    /// A new object of the class, with one reference.
    static KaRxObjectPtr pseudoConstructor();

    KaSmartPtr<KaDbObject> loadObject(unsigned long offset) override;
    void endDbLoading() override;
};
