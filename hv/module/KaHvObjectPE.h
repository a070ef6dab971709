#pragma once

#include "host/drawing/KaCmColor.h"
#include "host/root/KaRxClass.h"
#include "hv/module/KaHvFiler.h"

#include <vector>

/// The serialization extension of a database class: writes an object's values to a `KaHvFiler` and
/// reads them back. Extensions are stateless; the module owns one of each, and, being stateless, they
/// may serve several threads, each with its own filer and object. The helpers below throw what the filer
/// throws (`KaError`).
class KaHvObjectPE : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaHvObjectPE);

    virtual std::int32_t schemaVersion(const KaRxObject*) const { return 1; }
    virtual KaString schema(const KaRxObject*) const { return {}; }
    /// True when the object is of the extension's class and its values were read.
    virtual bool in(KaRxObject* object, KaHvFiler* filer) const = 0;
    /// Throws `KaError` with `eInvalidInput` for an object of another class.
    virtual void out(const KaRxObject* object, KaHvFiler* filer) const = 0;
};

namespace KaHv {

void wrColor(KaHvFiler* filer, const KaCmColor& color);
void rdColor(KaHvFiler* filer, KaCmColor& color);
void wrEntityColor(KaHvFiler* filer, const KaCmEntityColor& color);
/// Reads what `wrEntityColor` writes: the method, then the whole word or the index.
void rdEntityColor(KaHvFiler* filer, KaCmEntityColor& color);

namespace Id {
struct SoftPointer {};

/// A count, then that many ids; throws `eInvalidInput` for a negative count.
template <class Kind>
void rdArray(KaHvFiler* filer, std::vector<KaDbObjectId>& ids);
template <>
void rdArray<SoftPointer>(KaHvFiler* filer, std::vector<KaDbObjectId>& ids);
} // namespace Id

} // namespace KaHv
