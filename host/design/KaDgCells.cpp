#include "host/design/KaDgCells.h"

#include "host/design/Implementation.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgComplexCurve, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgComplexString, KaDgComplexCurve);
KA_DEFINE_CLASS(KaDgComplexShape, KaDgComplexCurve);
KA_DEFINE_CLASS(KaDgSurface, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgSolid, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgCellHeader2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgCellHeader3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgOle2Frame2d, KaDgCellHeader2d);
KA_DEFINE_CLASS(KaDgOle2Frame3d, KaDgCellHeader3d);
KA_DEFINE_CLASS(KaDgSharedCellDefinition, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgSharedCellReference, KaDgGraphicsElement);

KaDgComplexElement::KaDgComplexElement()
{
    setImplementation(std::make_unique<CDGComplexGeneral>(*this));
}

KaDgCellHeader2d::KaDgCellHeader2d()
{
    setImplementation(std::make_unique<ECell2D>(*this));
}

KaDgCellHeader3d::KaDgCellHeader3d()
{
    setImplementation(std::make_unique<ECell3D>(*this));
}

void KaDgCellHeader2d::copyFieldsFrom(const KaDgElement& source)
{
    if (const auto* cell = dynamic_cast<const KaDgCellHeader2d*>(&source))
        *this = *cell;
    else
        KaDgComplexElement::copyFieldsFrom(source);
}

void KaDgCellHeader3d::copyFieldsFrom(const KaDgElement& source)
{
    if (const auto* cell = dynamic_cast<const KaDgCellHeader3d*>(&source))
        *this = *cell;
    else
        KaDgComplexElement::copyFieldsFrom(source);
}

KaResult KaDgSharedCellReference::explode(KaArray<KaRxObjectPtr>&) const
{
    return eNotImplemented;
}
