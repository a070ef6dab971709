#include "host/design/KaDgCells.h"

#include "host/design/Implementation.h"
#include "host/design/KaDgDatabase.h"
#include "host/design/KaDgTables.h"
#include "host/design/KaDgTransform.h"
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

namespace {

// The instance's symbology, given to the copies where its override flags say so.
void overrideSymbology(const KaDgSharedCellReference& instance, KaDgElement& copy)
{
    if (auto* graphics = dynamic_cast<KaDgGraphicsElement*>(&copy)) {
        if (instance.getLevelOverrideFlag())
            graphics->setLevelEntryId(instance.getLevelEntryId());
        if (instance.getClassOverrideFlag())
            graphics->setElementClass(instance.getElementClass());
        if (instance.getColorOverrideFlag())
            graphics->setColorIndex(instance.getColorIndex());
        if (instance.getWeightOverrideFlag())
            graphics->setLineWeight(instance.getLineWeight());
        if (instance.getStyleOverrideFlag())
            graphics->setLineStyleEntryId(instance.getLineStyleEntryId());
    }
    for (std::size_t i = 0; i < copy.componentCount(); ++i)
        overrideSymbology(instance, *copy.componentAt(i));
}

// Definition coordinates to the instance's: p goes to origin + transformation * (p - definition origin).
KaGeMatrix3d placement(const KaDgSharedCellReference& instance, const KaDgSharedCellDefinition& definition)
{
    KaGeMatrix3d linear = instance.getTransformation();
    linear(0, 3) = linear(1, 3) = linear(2, 3) = 0;
    return KaGeMatrix3d::translation(instance.getOrigin().asVector()) * linear *
           KaGeMatrix3d::translation(-definition.getOrigin().asVector());
}

} // namespace

KaResult KaDgSharedCellReference::explode(KaArray<KaRxObjectPtr>& objects) const
{
    KaDgDatabase* db = database();
    if (!db)
        return eInvalidInput;
    const KaSmartPtr<KaDgElement> found =
        db->getSharedCellDefinitionTable()->getByName(getDefinitionName()).openObject();
    const auto* definition = dynamic_cast<const KaDgSharedCellDefinition*>(found.get());
    if (!definition)
        return eInvalidInput;
    const KaGeMatrix3d map = placement(*this, *definition);
    KaArray<KaRxObjectPtr> copies;
    try {
        for (std::size_t i = 0; i < definition->componentCount(); ++i) {
            const KaSmartPtr<KaDgElement> part = definition->componentAt(i);
            // Callers reach the components of a 3D cell among the parts by id, which the components
            // of a copy that is not placed do not have; such a definition stays whole.
            if (kaQuery<KaDgCellHeader3d>(part.get()) && part->componentCount() > 0)
                return eNotImplemented;
            KaSmartPtr<KaDgElement> copy = kaDgTransformedCopy(*part, map);
            overrideSymbology(*this, *copy);
            copies.push_back(copy);
        }
    } catch (const KaError& error) {
        return error.code();
    }
    objects.append(copies.begin(), copies.end());
    return eOk;
}
