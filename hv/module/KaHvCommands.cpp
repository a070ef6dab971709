#include "hv/module/KaHvCommands.h"

#include "hv/module/KaHvModule.h"

KaRxModule* KaHvCommand::module() const
{
    return module_;
}

void _hvsave_cmd::execute(KaEdCommandContext*)
{
    throw KaError(eNotImplemented);
}

void _hvload_cmd::execute(KaEdCommandContext*)
{
    throw KaError(eNotImplemented);
}

void _xmlsave_cmd::execute(KaEdCommandContext*)
{
    throw KaError(eNotImplemented);
}
