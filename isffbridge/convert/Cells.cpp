/*
 * Builds the host-side headers of containers: library cells as models, cells, complex strings and
 * shapes, surfaces, solids and shared cells. Each function reads the record's stored entity,
 * creates the matching element and copies the header values into it. A library cell and a shared
 * cell definition are also added to a database table here, while the other elements are only
 * returned. A shared cell instance finds its definition by name alone, so the two functions have
 * to build that name alike.
 */
#include "isffbridge/convert/Cells.h"

#include "host/design/Classes.h"
#include "host/design/Implementation.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Solid.h"

namespace Dgn7to8 {

namespace {

constexpr unsigned kLibraryModelType = 2;
constexpr unsigned kStoredSolidType = 8, kSolidType = 1;

// The 2D and 3D cells differ only in their element class, implementation class and converters, so
// these come in as template arguments and the steps stay in one place.
template <class Cell, class Implementation, auto ConvertPoint, auto ConvertMatrix>
KaSmartPtr<KaDgElement> cell(I_dgRecHeader* record)
{
    auto& stored = entityOf<I_dgCellInst>(record);
    auto element = newElement<Cell>();
    element->setOrigin(ConvertPoint(stored.GetOrigin()));
    // The transformation goes through the implementation object. Where that is absent or of
    // another class, the step is skipped without an error and the name is still set.
    if (auto* implementation = dynamic_cast<Implementation*>(element->implementation()))
        implementation->setTransformation(ConvertMatrix(*stored.GetTransformMatrix()), false);
    element->setName(stored.GetName());
    return element;
}

} // namespace

KaSmartPtr<KaDgElement> ConvertLibraryCellHeader(I_dgRecHeader* record, KaDgDatabase* database, bool is3d)
{
    if (!database)
        return nullptr;
    const auto& stored = entityOf<I_dgCellHeader>(record);
    auto model = newElement<KaDgModel>();
    model->setName(stored.GetName());
    model->setDescription(stored.GetDescription());
    model->setModelIs3dFlag(is3d);
    model->setWorkingUnit(KaDgModel::kWuMasterUnit);
    model->setType(static_cast<KaDgModel::Type>(kLibraryModelType));
    model->setSolidExtent(0.0);
    // The model joins the table before its id is read for activation, because the id is used as
    // that of a model the database holds.
    database->getModelTable(KaDg::kForWrite)->add(model.get(), true);
    database->setActiveModelId(model->elementId());
    return model;
}

KaSmartPtr<KaDgElement> ConvertCell2D(I_dgRecHeader* record)
{
    return cell<KaDgCellHeader2d, ECell2D, ConvertPoint2D, ConvertMatrix2D>(record);
}

KaSmartPtr<KaDgElement> ConvertCell3D(I_dgRecHeader* record)
{
    return cell<KaDgCellHeader3d, ECell3D, ConvertPoint3D, ConvertMatrix3D>(record);
}

KaSmartPtr<KaDgElement> ConvertComplex(I_dgRecHeader* record)
{
    // A null record counts as type 0, which matches neither case, so it gives null where the other
    // converters go straight to the entity.
    switch (record ? record->GetType() : 0) {
    case KaDgElement::kComplexString: return newElement<KaDgComplexString>();
    case KaDgElement::kComplexShape: return newElement<KaDgComplexShape>();
    default: return nullptr;
    }
}

KaSmartPtr<KaDgElement> Convert3DObject(I_dgRecHeader* record, bool isSolid)
{
    const auto& stored = entityOf<I_dgSurface3D>(record);
    const unsigned type = stored.GetSurfaceType();
    KaSmartPtr<KaDgComplexElement> element;
    if (isSolid) {
        auto solid = newElement<KaDgSolid>();
        // Only the stored solid type 8 is renumbered, to 1; a solid of type 3 stays 3. Surfaces
        // skip this mapping, so a surface of type 8 keeps 8.
        solid->setType(type == kStoredSolidType ? kSolidType : type);
        element = solid;
    } else {
        auto surface = newElement<KaDgSurface>();
        surface->setType(type);
        element = surface;
    }
    // The count passed on is one more than the stored one: a stored 0 gives 1 and a stored 2 gives
    // 3.
    if (auto* implementation = dynamic_cast<CDGComplexGeneral*>(element->implementation()))
        implementation->setBoundaryElementsCount(
            static_cast<unsigned>(stored.GetBoundaryElementsCount() + 1));
    return element;
}

KaSmartPtr<KaDgElement> ConvertSharedCellDefinition(KaSmartPtr<KaDgDatabase> database, I_dgRecHeader* record,
                                                    bool is3d)
{
    const auto& stored = entityOf<I_dgSharedCellDef>(record);
    auto definition = newElement<KaDgSharedCellDefinition>();
    // The unique id keeps apart definitions that share a name. ConvertSharedCellInstance joins the
    // same two parts in the same order, so a change to the name here must be made there too.
    definition->setName(stored.GetName() + stored.GetUniqueID());
    definition->setOrigin(ConvertPoint3D(stored.GetOrigin()));
    definition->set3dFormatFlag(is3d);
    database->getSharedCellDefinitionTable(KaDg::kForWrite)->add(definition.get());
    return definition;
}

KaSmartPtr<KaDgElement> ConvertSharedCellInstance(I_dgRecHeader* record)
{
    const auto& stored = entityOf<I_dgSharedCellInst>(record);
    auto instance = newElement<KaDgSharedCellReference>();
    instance->setDefinitionName(stored.GetName() + stored.GetUniqueID());
    HN_COORD_MODE mode = 0;
    instance->setOrigin(ConvertPoint3D(stored.GetOrigin(mode)));
    instance->setTransformation(ConvertMatrix3D(*stored.GetRotationMatrix()));
    // The class map is narrowed to its low 16 bits; higher bits of the stored value are dropped.
    instance->setClassMap(static_cast<std::uint16_t>(stored.GetCLSMap()));
    instance->setLevelOverrideFlag(stored.IsLevelOverridden());
    instance->setRelativeOverrideFlag(stored.IsRelativeOverriden());
    instance->setClassOverrideFlag(stored.IsClassOverriden());
    instance->setColorOverrideFlag(stored.IsColorOverridden());
    instance->setWeightOverrideFlag(stored.IsLWeightOverridden());
    instance->setStyleOverrideFlag(stored.IsLStyleOverridden());
    instance->setAssociativePointOverrideFlag(stored.IsAssocPointOverriden());
    return instance;
}

} // namespace Dgn7to8
