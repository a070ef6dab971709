#include "hv/module/KaHvFilerController.h"

#include "host/drawing/KaDbObject.h"

KA_DEFINE_CLASS_WITH(KaHvFilerController, KaDbFilerController,
                     .constructor = &KaHvFilerController::pseudoConstructor);

KaRxObjectPtr KaHvFilerController::pseudoConstructor()
{
    return kaCreate<KaHvFilerController>();
}

KaSmartPtr<KaDbObject> KaHvFilerController::loadObject(unsigned long)
{
    return nullptr;
}
