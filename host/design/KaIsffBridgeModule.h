#pragma once

#include "host/design/KaDgCells.h"
#include "host/design/KaDgDatabase.h"
#include "host/root/KaRxModule.h"
#include "host/root/KaStreamBuf.h"

/// The module that reads version 7 designs into a design database, as the host declares it. The
/// module is loaded by name; its object is reached by casting the loaded `KaRxModule`, which the
/// dynamic linker owns. The database and stream stay the caller's. Calls must not overlap in time.
class KaIsffBridgeModule : public KaRxModule {
public:
    /// Converts the design at `path` into `database`, which it initialises first. Failures throw
    /// `KaError`; what was converted before a failure stays.
    virtual void readFile(KaDgDatabase* database, KaString path) = 0;
    /// As above, from the bytes of `stream`.
    virtual void readFile(KaDgDatabase* database, KaSmartPtr<KaStreamBuf>& stream) = 0;
    /// Writing is not offered: throws `KaError(eNotImplemented)`.
    virtual void writeFile(KaDgDatabase* database, KaString path) = 0;
    /// Converts the design-file elements in `bytes` into components of `cell`.
    virtual void fillCellHeader(KaSmartPtr<KaDgCellHeader3d> cell, KaBinaryData& bytes) = 0;
};
