#include "satcomposer/core/File.h"

extern "C" {

ISATConverter* SCCreateConverter()
{
    return new ACIS::File();
}

void SCDeleteConverter(ISATConverter* converter)
{
    delete converter;
}

// Splitting a model into its bodies is not built yet.
bool SCBreakToSingleBody(KaStreamBuf*, int*, bool, KaArray<ISATConverter*>&)
{
    ACIS::throwError(ACIS::eNotImplemented);
}

} // extern "C"

namespace ACIS {

// The topology check is not built yet.
void File::AcisTopologyCheck(SCAuditInfo*) const
{
    throwError(eNotImplemented);
}

} // namespace ACIS
