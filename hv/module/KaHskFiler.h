#pragma once

#include "host/drawing/KaDwgFileSplitStream.h"

/// The filer over one object data stream. A local object of the call that uses it; one thread.
class KaHskFiler : public KaDwgR24FileSplitStream {
public:
    KaDb::FilerType filerType() const override { return filerType_; }
    void setFilerType(KaDb::FilerType type) { filerType_ = type; }

    void wrSoftOwnershipId(const KaDbObjectId& id) override;
    void wrHardOwnershipId(const KaDbObjectId& id) override;
    bool isPersistentMode() const override { return true; }
    /// Null for handle 0; else the database's id, made when it is missing.
    KaDbObjectId handleToId(const KaDbHandle& handle) override;

private:
    KaDb::FilerType filerType_ = KaDb::kUndoFiler;
};

/// The reading filer of the walkers that compare and convert object data streams.
class KaCalcDiffFiler : public KaHskFiler {};
