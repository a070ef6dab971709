#include "hv/module/KaHvCommands.h"

#include "hv/module/KaHvModule.h"

KaRxModule* KaHvCommand::module() const
{
    return module_;
}
