#include "host/design/KaDgModel.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgModel, KaDgTableRecord);

KaGePoint3d KaDgModel::convertUORsToWorkingUnits(const KaGePoint3d& uors) const
{
    const StorageUnitDescription& storage = getStorageUnit();
    if (!(storage.uorPerStorageUnit != 0))
        throw KaError(eInvalidInput);
    // The storage unit is the master unit; the sub unit differs from it by the ratio of the
    // two units' numerators over their denominators.
    double perUor = 1 / storage.uorPerStorageUnit;
    if (getWorkingUnit() == kWuSubUnit) {
        const UnitDescription& master = getMasterUnit();
        const UnitDescription& sub = getSubUnit();
        const double ratio = (sub.numerator * master.denominator) / (sub.denominator * master.numerator);
        if (!std::isfinite(ratio))
            throw KaError(eInvalidInput);
        perUor *= ratio;
    } else if (getWorkingUnit() != kWuMasterUnit) {
        throw KaError(eNotImplemented);
    }
    return {uors.x * perUor, uors.y * perUor, uors.z * perUor};
}
