/*
 * Creates and deletes converters through C functions, and runs a File's topology check once
 * forgetRetired has been called on it.
 */
#include "satcomposer/core/File.h"
#include "satcomposer/core/TopologyCheck.h"

extern "C" {

ISATConverter* SCCreateConverter()
{
    return new ACIS::File();
}

void SCDeleteConverter(ISATConverter* converter)
{
    delete converter;
}

} // extern "C"

namespace ACIS {

void File::AcisTopologyCheck(SCAuditInfo* sink) const
{
    forgetRetired();
    ACIS::AcisTopologyCheck check(this, sink);
    check.CheckTopology();
}

} // namespace ACIS
