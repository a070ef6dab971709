/*
 * Finds the converter row for a record in two steps: dispatchedType turns the record into a type
 * number, and dispatchRow looks that number up in an index built once from dispatchRows().
 */
#include "isffbridge/convert/Dispatch.h"

#include "host/design/Classes.h"
#include "isffbridge/convert/Complexity.h"
#include "isffbridge/convert/Module.h"

#include <array>

namespace Dgn7to8 {

namespace {

constexpr unsigned kTypeCount = kReferenceOrderRow + 1;
constexpr unsigned kReferenceLevel = 9, kReferenceTableLevel = 5;

// The first row listed for a type wins and a type of 129 or more is left out, so a second row for
// the same type has no effect.
struct RowIndex {
    std::array<const DispatchRow*, kTypeCount> rows{};
    RowIndex()
    {
        for (const DispatchRow& row : dispatchRows())
            if (row.type < kTypeCount && !rows[row.type])
                rows[row.type] = &row;
    }
};

constexpr bool accepted(unsigned type)
{
    return (type >= 1 && type <= 19) || (type >= 21 && type <= 28) || (type >= 33 && type <= 39) ||
           type == 66 || type == 87 || type == 88 || type == 90 || (type >= 100 && type <= 103) ||
           type == 105;
}

} // namespace

const DispatchRow* dispatchRow(unsigned type)
{
    static const RowIndex index;
    return type < kTypeCount ? index.rows[type] : nullptr;
}

bool IsConvertible(KaDgElement::ElementTypes type)
{
    return accepted(type);
}

unsigned dispatchedType(const I_dgRecHeader& record)
{
    const unsigned type = record.GetType();
    if (type == KaDgElement::kGroupData)
        return record.GetLevel() == kReferenceLevel ? unsigned{KaDgElement::kReferenceAttachment} : 0u;
    // Table entries of other levels fall through and keep their own type, whereas group data off
    // level 9 becomes 0.
    if (type == KaDgElement::kTableEntry && record.GetLevel() == kReferenceTableLevel)
        return KaDgElement::kReferenceAttachment;
    return type;
}

} // namespace Dgn7to8
