#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaRxDynamicLinker.h"

namespace fuzz {

/// The drawing module, loaded once after the drawing database is started; it stays loaded for the run.
inline KaRxModule& hvModule()
{
    static const KaSmartPtr<KaRxModule> module = [] {
        kadbInitialize();
        return karxDynamicLinker()->loadModule(L"HX_Hv");
    }();
    return *module;
}

} // namespace fuzz
