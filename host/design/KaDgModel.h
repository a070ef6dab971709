#pragma once

#include "host/design/Fields.h"
#include "host/design/KaDgTable.h"
#include "host/geometry/KaGePoint3d.h"

#include <cstdint>

/// A model: a named container of elements, itself a record of the model table. Not a graphics
/// element.
class KaDgModel : public KaDgTableRecord {
public:
    /// A unit: it measures denominator / numerator metres.
    struct UnitDescription {
        std::int32_t base = 1;
        std::int32_t system = 0;
        double numerator = 1;
        double denominator = 1;
        KaString label;
        bool operator==(const UnitDescription&) const = default;
    };

    /// The storage unit, and how many UORs it holds.
    struct StorageUnitDescription {
        std::int32_t base = 1;
        std::int32_t system = 0;
        double numerator = 1;
        double denominator = 1;
        double uorPerStorageUnit = 1;
        bool operator==(const StorageUnitDescription&) const = default;
    };

    /// The unit in which coordinates are shown. The stand-in converts to master and sub units and
    /// keeps any other value as given.
    enum WorkingUnit : int { kWuMasterUnit = 0, kWuSubUnit = 1 };
    /// A model type number, kept as given.
    enum Type : unsigned {};

#define KA_DG_MODEL_FIELDS(F)                                                                                \
    F(KaString, Description)                                                                                 \
    F(Type, Type)                                                                                            \
    F(double, SolidExtent)                                                                                   \
    F(StorageUnitDescription, StorageUnit)                                                                   \
    F(UnitDescription, MasterUnit)                                                                           \
    F(UnitDescription, SubUnit)                                                                              \
    F(int, WorkingUnit)                                                                                      \
    F(KaGePoint3d, GlobalOrigin)                                                                             \
    F(bool, ModelIs3dFlag)

    KA_DECLARE_CLASS(KaDgModel);
    HN_DB_FIELDS(KA_DG_MODEL_FIELDS)
    ElementTypes getElementType() const override
    {
        return kModel;
    }

    /// Places `element` in the model, in order.
    void addElement(KaDgElement* element)
    {
        addComponent(element);
    }

    /// `uors` in the working unit: through the storage unit's UORs into master units, then into sub
    /// units for `kWuSubUnit`. Other working units, or a storage unit of no UORs, throw
    /// `KaError(eNotImplemented)` and `KaError(eInvalidInput)`.
    KaGePoint3d convertUORsToWorkingUnits(const KaGePoint3d& uors) const;
};
