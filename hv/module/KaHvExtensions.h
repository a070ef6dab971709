#pragma once

#include "host/root/KaArray.h"
#include "hv/module/KaHvObjectPE.h"

/// The serialization extensions of the database classes. Each first reads or writes its base's values.
/// `out` throws `KaError` with `eInvalidInput` for an object of another class, after its bases' values;
/// `in` answers false for one.
#define KA_HV_EXTENSION(Class, Base)                                                                         \
    class Class : public Base {                                                                              \
    public:                                                                                                  \
        bool in(KaRxObject* object, KaHvFiler* filer) const override;                                        \
        void out(const KaRxObject* object, KaHvFiler* filer) const override;                                 \
    }

KA_HV_EXTENSION(KaDbObjectHvPE, KaHvObjectPE);
KA_HV_EXTENSION(KaDbEntityHvPE, KaDbObjectHvPE);
KA_HV_EXTENSION(KaDbLineHvPE, KaDbEntityHvPE);
KA_HV_EXTENSION(KaDbBlockReferenceHvPE, KaDbEntityHvPE);
KA_HV_EXTENSION(KaDb3dSolidHvPE, KaDbEntityHvPE);
KA_HV_EXTENSION(KaDbDictionaryHvPE, KaDbObjectHvPE);
KA_HV_EXTENSION(KaDbSymbolTableHvPE, KaDbObjectHvPE);
KA_HV_EXTENSION(KaDbBlockTableHvPE, KaDbSymbolTableHvPE);
KA_HV_EXTENSION(KaDbSymbolTableRecordHvPE, KaDbObjectHvPE);
KA_HV_EXTENSION(KaDbBlockTableRecordHvPE, KaDbSymbolTableRecordHvPE);
KA_HV_EXTENSION(KaDbDatabaseHvPE, KaHvObjectPE);

#undef KA_HV_EXTENSION

namespace KaHv {

/// The object as a `T`, or `KaError` with `eInvalidInput`.
template <class T>
const T& expect(const KaRxObject* object)
{
    const auto* typed = dynamic_cast<const T*>(object);
    if (!typed)
        throw KaError(eInvalidInput, L"The object is of another class");
    return *typed;
}

/// A block of `size` bytes, or of as many as the filer holds from its position when that is fewer;
/// throws `eInvalidInput` for a negative size.
KaBinaryData readBytes(KaHvFiler* filer, std::int32_t size);

} // namespace KaHv
