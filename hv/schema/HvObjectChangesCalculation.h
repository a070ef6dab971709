#pragma once

#include "hv/schema/DiffEntry.h"
#include "hv/schema/DiffKind.h"
#include "hv/schema/FieldValue.h"
#include "hv/schema/KaHvDigest.h"

#include <span>
#include <string>
#include <vector>

class KaDbHostAppServices;

/// Differences of stored blobs, published for storages outside the system.
class HvObjectChangesCalculationInterface : public KaRxObject {
public:
    virtual KaSmartPtr<KaStreamBuf> changesCalculation(KaCalcDiffFiler& baseFiler,
                                                       KaCalcDiffFiler& targetFiler, KaHvDigest baseDigest,
                                                       const KaAnsiString& className,
                                                       KaDbHostAppServices* services, KaHvDiffData kind) = 0;
    virtual KaSmartPtr<KaStreamBuf> restoreObjectFromHvDiff(KaStreamBuf* base, KaSmartPtr<KaStreamBuf>& diff,
                                                            KaDbHostAppServices* services,
                                                            KaHvDiffData kind) = 0;
};

/// Compares two versions of a blob field by field under their schema, and applies the record made.
/// One call at a time; every call walks afresh. Failures are `KaError`s and leave no partial result.
class HvObjectChangesCalculation : public HvObjectChangesCalculationInterface {
public:
    KA_DECLARE_CLASS(HvObjectChangesCalculation);
    /// The pending entry of a record being applied.
    using DiffData = DiffEntry;

    /// A difference record of the target against the base, at 0; null when the target holds no data or
    /// an object was filed without the undo-filer flag. Object filers stand behind the class name.
    /// Throws "Can't calculate changes. Different element names" for streams of other layouts.
    KaSmartPtr<KaStreamBuf> changesCalculation(KaCalcDiffFiler& baseFiler, KaCalcDiffFiler& targetFiler,
                                               KaHvDigest baseDigest, const KaAnsiString& className,
                                               KaDbHostAppServices* services, KaHvDiffData kind) override;
    /// The blob that `diff` stands for, rebuilt from `base`, at 0; null for a null argument.
    KaSmartPtr<KaStreamBuf> restoreObjectFromHvDiff(KaStreamBuf* base, KaSmartPtr<KaStreamBuf>& diff,
                                                    KaDbHostAppServices* services,
                                                    KaHvDiffData kind) override;
    /// A blob as its readers hold it: the split value and the data behind it.
    struct Image {
        std::uint64_t split = 0;
        KaBinaryData data;
    };
    /// The blob that `diff` stands for, rebuilt from a base already read; `restoreObjectFromHvDiff`
    /// without reading the base again or copying the result into a stream. Room for `expected` bytes of
    /// data is taken at once, so that a result of about that size is written without growing.
    Image rebuild(const Image& base, KaStreamBuf& diff, KaDbHostAppServices* services, KaHvDiffData kind,
                  std::size_t expected);
    /// Walks under the given schemes instead of the module's.
    void setSchemaManager(const KaSmartPtr<SchemaManagerImpl>& manager)
    {
        baseIterator_.setSchemaManager(manager);
        targetIterator_.setSchemaManager(manager);
    }
    /// Whether two blobs carry equal values: doubles and points within 1e-15, a NaN only where the other is
    /// one.
    bool compareViaScheme(KaStreamBuf* first, KaStreamBuf* second, KaDbHostAppServices* services,
                          KaHvDiffData kind);

private:
    struct Phases {
        std::vector<std::string> classes;
        std::size_t next = 0;
    };
    Phases phasesOf(KaHvDiffData kind, const KaAnsiString& className) const;
    bool startPhase(Phases& phases, KaHvDiffData kind, KaDwgR21FileSplitStream* a,
                    KaDwgR21FileSplitStream* b);

    void calculationWalk(Phases& phases, KaHvDiffData kind);
    /// Brings the two walks to one depth; `restoring` takes the target's new values from the record.
    /// Brings the two sides to one depth of calls, or of frames: values only the target holds are new
    /// (taken from the record when restoring), values only the base holds are passed over.
    void checkCallStackDepth(const bool& calculating);
    void checkSchemaStackDepth(const bool& calculating);
    void align(bool byCallDepth, bool calculating);
    /// Takes what precedes both values; false when the position carries none.
    bool prepareBoth();
    // A polyline's doubles with default come in pairs, each stored against the same member of the
    // previous element; the first element's defaults are the scheme's.
    void requirePolyline() const;
    void compareDoubleWithDefault();
    void checkDifferenceDoubleWithDefault(bool pending);
    struct PolylineDefaults {
        int phase = 0;
        bool takeDefaultsFromSchema = true;
        double lastBase[2] = {};
        double lastTarget[2] = {};
    };
    void processingData(KaHvBinarySchemaIteratorImpl& iterator, KaDwgR21FileSplitStream& filer,
                        bool skipOnly);
    void compareCurrent();

    void restoreWalk(Phases& phases, KaHvDiffData kind);
    void getNextDifferenceData();
    void readAndWriteDiffData();
    void restoreCurrent();
    /// Whether the base side stands where the pending entry applies.
    bool checkIsDiff() const { return diffData_.matches(baseIterator_); }

    KaHvBinarySchemaIteratorImpl baseIterator_, targetIterator_;
    DiffData diffData_;
    KaDwgR21FileSplitStream* output_ = nullptr;
    KaDwgR21FileSplitStream* baseFiler_ = nullptr;
    KaDwgR21FileSplitStream* targetFiler_ = nullptr;
    KaDwgR21FileSplitStream* diffFiler_ = nullptr;
    FieldValue baseValue_, targetValue_;
    PolylineDefaults polylineDefaults_;
    KaDbHostAppServices* services_ = nullptr;
};

/// Accepted difference records: null unless the record rebuilds the target byte for byte and, for
/// objects, saves at least a tenth of it. Only errors while opening the two streams reach the caller.
KaSmartPtr<KaStreamBuf> calculateDiff(KaStreamBuf* target, KaStreamBuf* base, KaHvDigest targetDigest,
                                      KaHvDigest baseDigest, bool verify);
KaSmartPtr<KaStreamBuf> calculateDatabaseDiff(KaStreamBuf* target, KaStreamBuf* base, KaHvDigest targetDigest,
                                              KaHvDigest baseDigest, bool verify);
KaSmartPtr<KaStreamBuf> calculateClassMapDiff(KaStreamBuf* target, KaStreamBuf* base, KaHvDigest targetDigest,
                                              KaHvDigest baseDigest, bool verify);

/// Opens a filer over a blob that is a split value and the data, from its start.
void openBlobFiler(KaDwgR21FileSplitStream& filer, KaBinaryData& buffer, KaStreamBuf& stream,
                   std::uint64_t start);
/// Opens a filer over blob data already read, behind their split value.
void openBlobData(KaDwgR21FileSplitStream& filer, const KaBinaryData& buffer, std::uint64_t split);
/// The blob of `stream` from its start; a stream too short for its split value throws `eInvalidInput`.
HvObjectChangesCalculation::Image blobImage(KaStreamBuf& stream);
