#pragma once

#include "host/root/KaArray.h"
#include "host/root/KaRxClass.h"
#include "host/root/KaStreamBuf.h"
#include "hv/schema/KaHvConvertorIterator.h"

#include <memory>

class KaDbHostAppServices;
class KaCalcDiffFiler;

/// Rewrites an object data stream filed under older schemes into the layout of the loaded schemes:
/// values that both layouts hold are copied, values only the loaded layout holds get their defaults,
/// values it dropped are passed over. Which layout an item belongs to is decided by the version marks
/// that the two schemes carry at the same position of the walk. A local object of one call, on one
/// thread.
class KaHvObjectConvertor : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaHvObjectConvertor);

    /// The converted stream, at 0. At most 255 old schemes. Layouts whose marks do not fit, a round
    /// that makes no progress, an array of more elements than the stored stream has bits, and the
    /// errors of the filers and the walks throw `KaError`; the caller then keeps the stored stream.
    KaSmartPtr<KaStreamBuf> convertToActual(KaStreamBuf* stream,
                                            const KaArray<KaSmartPtr<KaStreamBuf>>& oldSchemes,
                                            KaDbHostAppServices* services);
    KaSmartPtr<KaStreamBuf> convertToActualImpl(KaStreamBuf* stream, KaDbHostAppServices* services);

    // The rules of one round of the walk; each returns true when it handled the current position.
    bool processingAddedSubClass();
    bool processingRemovedAdded();
    bool processingRemovedOrAdded();
    bool processingRemovedOrAddedForAboth();

private:
    void walk();
    void round();
    void copyValue();
    void enterReferencedClass();
    /// Reads the old side's value from the stored stream and feeds it to the old side only.
    void skipInput();
    /// Writes the current side's item as a default, by the form of its mark.
    void writeAddedItem();
    void stepBoth();
    /// Passes over the default that follows the item's version mark and feeds it to the walk.
    static void skipSchemeDefault(KaHvConvertorIterator& side);

    std::unique_ptr<KaHvConvertorIterator> actualIterator;
    std::unique_ptr<KaHvConvertorIterator> oldIterator;
    KaCalcDiffFiler* outFiler = nullptr;
    KaCalcDiffFiler* inFiler = nullptr;
    bool addedSubClass = false;
    FieldValue value_, actualValue_;
};
