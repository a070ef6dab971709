#include "hv/module/KaHvCommands.h"

#include "hv/module/KaHvModule.h"

KaRxModule* KaHvCommand::module() const
{
    return module_;
}

void _xmlsave_cmd::execute(KaEdCommandContext*)
{
    throw KaError(eNotImplemented);
}
