#pragma once

#include "host/root/KaString.h"

#include <cstdint>

namespace ACIS {

class File;

/// The library's error codes. Callers and stored reports rely on the numbers.
enum SCError : std::int32_t {
    eNoErrors = 0,
    eNotEnoughMemory = 1,
    eInvalidData = 2,
    eNotSupported = 3,
    eInvalidParameter = 4,
    eNotImplemented = 5,
    eInternalError = 6,
    eSplitCurveError = 7,
    eUnknownEntityVersion = 8,
    eDataBeforeTerminator = 9,
    eVarRadEdgeOffset = 10,
    eModelingError = 11,
};

/// The one exception of the library: thrown by value, caught by reference.
struct SCException {
    SCError code;
};

[[noreturn]] inline void throwError(SCError code)
{
    throw SCException{code};
}

/// The fixed text of a code; null above 11.
const char* errorDescription(SCError code);

/// The caller's audit sink, passed to reads, writes and checks. The library calls only the operations
/// below; an implementation may add its own. The sink must outlive the call it is passed to.
class SCAuditInfo {
public:
    virtual ~SCAuditInfo() = default;
    /// `a` is the message, `b` the record name or number; `c` and `d` are mostly empty.
    virtual void printError(const KaString& a, const KaString& b, const KaString& c, const KaString& d) = 0;
    virtual void errorsFound(int count) = 0;
    virtual void errorsRepaired(int count) = 0;
    virtual void objectsAudited(int count) = 0;
    virtual void errorsFixed(int count) = 0;
    virtual bool checkGeometry() = 0;
    virtual bool fixErrors() = 0;
    virtual bool isStrict() = 0;
};

/// Reports an unknown keyword, type number or subtype name to a strict sink of `file`; never throws by
/// itself.
void printErrorUnknown(File* file, const KaString& name);
void printErrorUnknown(File* file, long value);

} // namespace ACIS
