/*
 * Defines the runtime classes of the dimension options and makes an option from its type number,
 * by finding the matching row in a table and asking that row's class descriptor for a new object.
 */
#include "host/design/KaDgDimOption.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgDimOption, KaRxObject);
KA_DEFINE_CLASS(KaDgDimOptionTolerance, KaDgDimOption);
KA_DEFINE_CLASS(KaDgDimOptionTerminators, KaDgDimOption);
KA_DEFINE_CLASS(KaDgDimOptionPrefixSuffix, KaDgDimOption);
KA_DEFINE_CLASS(KaDgDimOptionPrimaryUnits, KaDgDimOption);
KA_DEFINE_CLASS(KaDgDimOptionSecondaryUnits, KaDgDimOption);
KA_DEFINE_CLASS(KaDgDimOptionTerminatorSymbology, KaDgDimOption);

namespace {

struct OptionClass {
    KaDgDimOption::Type type;
    // A function rather than a descriptor, so the table can be constexpr and the descriptor is
    // fetched when an option is made.
    KaRxClass* (*desc)();
};

constexpr OptionClass kOptionClasses[] = {
    {KaDgDimOption::kTolerance, &KaDgDimOptionTolerance::desc},
    {KaDgDimOption::kTerminators, &KaDgDimOptionTerminators::desc},
    {KaDgDimOption::kPrefixSuffix, &KaDgDimOptionPrefixSuffix::desc},
    {KaDgDimOption::kPrimaryUnits, &KaDgDimOptionPrimaryUnits::desc},
    {KaDgDimOption::kSecondaryUnits, &KaDgDimOptionSecondaryUnits::desc},
    {KaDgDimOption::kTerminatorSymbology, &KaDgDimOptionTerminatorSymbology::desc},
};

} // namespace

KaSmartPtr<KaDgDimOption> KaDgDimOption::createObject(Type type)
{
    // Type 9 stops at the fourth row; type 3 matches no row and reaches the final null.
    for (const OptionClass& row : kOptionClasses) {
        if (row.type == type) {
            KaRxClass* rxClass = row.desc();
            return rxClass ? kaQuery<KaDgDimOption>(rxClass->create()) : nullptr;
        }
    }
    return nullptr;
}
