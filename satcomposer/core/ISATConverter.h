#pragma once

#include "host/root/KaArray.h"
#include "host/root/KaStreamBuf.h"

class KaIBrFile;

/// The public face of a model. Created by `SCCreateConverter` or `SCBreakToSingleBody`, owned by the
/// caller and freed by `SCDeleteConverter`. One thread at a time; converters do not share anything.
class ISATConverter {
public:
    /// Replaces the model by the one in `stream`. `versionWord` gets the version in bits 0-23, with bit
    /// 24 for text or 25 for SAB. Catches every failure and answers false.
    virtual bool SatIn(KaStreamBuf* stream, int* versionWord, bool standardSave) = 0;
    /// Writes the model; bits 0-23 of `versionWord` give the version (0: the model's), bit 25 SAB and
    /// bit 31 record numbers. Catches every failure and answers false; bytes written stay.
    virtual bool SatOut(KaStreamBuf* stream, int versionWord, bool standardSave) = 0;
    /// The root of a walk through the host's B-rep interfaces; the converter keeps it.
    virtual KaIBrFile* getIBr() = 0;
    virtual ~ISATConverter() = default;
};

/// Version word bits.
inline constexpr int kVersionMask = 0x00ffffff;
inline constexpr int kVersionWordText = 1 << 24;
inline constexpr int kVersionWordBinary = 1 << 25;
inline constexpr unsigned kVersionWordIndices = 1u << 31;

extern "C" {
/// A new, empty model owned by the caller.
ISATConverter* SCCreateConverter();
/// Frees a converter; null does nothing.
void SCDeleteConverter(ISATConverter* converter);
/// Reads `stream` and splits it into one converter per body, appended to `converters` (emptied first)
/// on success; the caller owns them. Exceptions while the header is read, references are resolved or
/// the model is split pass to the caller.
bool SCBreakToSingleBody(KaStreamBuf* stream, int* versionWord, bool standardSave,
                         KaArray<ISATConverter*>& converters);
}
