#pragma once

#include "isffbridge/isff/Library.h"

/// The file of one read: it loads the design once and owns the records list until it dies. The
/// conversion takes the records in order and lets the simple ones go, so the list reads those only
/// when it is asked for them.
class CDGFile7 {
public:
    CDGFile7() = default;
    CDGFile7(const CDGFile7&) = delete;
    CDGFile7& operator=(const CDGFile7&) = delete;
    ~CDGFile7();

    /// Load failures throw `KaError(eInvalidInput)`; the file then holds no records.
    void load(const KaString& path);
    void load(KaSmartPtr<KaStreamBuf>& stream);

    /// Null before a load succeeds; stays owned by the file.
    I_dgRecordsList* getRecords() const { return records_; }
    /// Empty for a design read from a stream.
    KaString getFileName() const { return name_; }

private:
    KaString name_;
    I_dgLibraryImpl& library_ = I_dgLibraryObject;
    I_dgRecordsList* records_ = nullptr;
};
