#pragma once

#include "host/root/KaArray.h"
#include "host/root/KaRxClass.h"
#include "host/root/KaStreamBuf.h"

class KaDbHostAppServices;

/// Rewrites an object data stream filed under older schemes into the layout of the loaded schemes:
/// values that both layouts hold are copied, values only the loaded layout holds get its defaults,
/// values it dropped are passed over. Items are paired by their element names and version marks.
/// A local object of one call, on one thread.
class KaHvObjectConvertor : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaHvObjectConvertor);

    /// The converted stream, at 0. At most 255 old schemes. Layouts that cannot be paired, a round that
    /// makes no progress, and the errors of the filers and the walks throw `KaError`; the caller then
    /// keeps the stored stream.
    KaSmartPtr<KaStreamBuf> convertToActual(KaStreamBuf* stream,
                                            const KaArray<KaSmartPtr<KaStreamBuf>>& oldSchemes,
                                            KaDbHostAppServices* services);
};
