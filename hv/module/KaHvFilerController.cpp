#include "hv/module/KaHvFilerController.h"

#include "host/drawing/KaDbObject.h"

KA_DEFINE_CLASS(KaHvFilerController, KaDbFilerController);

KaSmartPtr<KaDbObject> KaHvFilerController::loadObject(unsigned long)
{
    return nullptr;
}

void KaHvFilerController::endDbLoading()
{
    KaDbFilerController::loadDrawingMT();
    KaDbFilerController::endDbLoading();
}
