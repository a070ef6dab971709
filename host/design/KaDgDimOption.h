#pragma once

#include "host/design/Fields.h"
#include "host/design/KaDgModel.h"
#include "host/root/KaRxObject.h"

/// An option of a dimension. The options whose values have no names of their own keep them as
/// indexed properties, in the order in which the host declares their setters.
class KaDgDimOption : public KaRxObject, public KaDgIndexedProperties {
public:
    enum Type : unsigned {
        kTolerance = 1,
        kTerminators = 2,
        kPrefixSuffix = 8,
        kPrimaryUnits = 9,
        kSecondaryUnits = 10,
        kTerminatorSymbology = 11,
    };

    KA_DECLARE_CLASS(KaDgDimOption);
    virtual Type getType() const = 0;

    /// A new option of the type; a type without a class, or a class not registered, gives null.
    static KaSmartPtr<KaDgDimOption> createObject(Type type);

protected:
    explicit KaDgDimOption(std::size_t propertyCount) : KaDgIndexedProperties(propertyCount) {}
};

#define KA_DG_DIM_OPTION_CLASS(Class, TypeNumber, PropertyCount, FIELDS)                                     \
    class Class : public KaDgDimOption {                                                                     \
    public:                                                                                                  \
        KA_DECLARE_CLASS(Class);                                                                             \
        HN_DB_FIELDS(FIELDS)                                                                                 \
        Class() : KaDgDimOption(PropertyCount) {}                                                            \
        Type getType() const override { return TypeNumber; }                                                 \
    }

#define KA_DG_NO_OPTION_FIELDS(F)
#define KA_DG_PRIMARY_UNITS_FIELDS(F)                                                                        \
    F(KaDgModel::UnitDescription, MasterUnit) F(KaDgModel::UnitDescription, SubUnit)
#define KA_DG_SECONDARY_UNITS_FIELDS(F) F(KaDgModel::UnitDescription, Unit)

// Six tolerance values, then three tolerance bytes.
KA_DG_DIM_OPTION_CLASS(KaDgDimOptionTolerance, kTolerance, 9, KA_DG_NO_OPTION_FIELDS);
// For each of the four terminators: its switch, then its two values.
KA_DG_DIM_OPTION_CLASS(KaDgDimOptionTerminators, kTerminators, 12, KA_DG_NO_OPTION_FIELDS);
// Six characters.
KA_DG_DIM_OPTION_CLASS(KaDgDimOptionPrefixSuffix, kPrefixSuffix, 6, KA_DG_NO_OPTION_FIELDS);
KA_DG_DIM_OPTION_CLASS(KaDgDimOptionPrimaryUnits, kPrimaryUnits, 0, KA_DG_PRIMARY_UNITS_FIELDS);
KA_DG_DIM_OPTION_CLASS(KaDgDimOptionSecondaryUnits, kSecondaryUnits, 0, KA_DG_SECONDARY_UNITS_FIELDS);
// Three switches, then style, weight and colour.
KA_DG_DIM_OPTION_CLASS(KaDgDimOptionTerminatorSymbology, kTerminatorSymbology, 6, KA_DG_NO_OPTION_FIELDS);
