/*
 * Reads and writes a cross section as its form followed by the data that form needs: two
 * thumbweights, or a flag and perhaps a radius function. Reading takes any form the name table
 * yields, while writing rejects those without a layout.
 */
#include "satcomposer/surfaces/Var_Cross_Section.h"

#include <algorithm>

namespace ACIS {

using Form = Enum::Cross_Section_Form;

namespace Enum {

// Searches the whole table, not the shorter span used for reading, so value 5 still has a text.
// The first match wins: 2 gives "rotated_ellipse", not "rot_ellipse".
const char* Cross_Section_Form::Value() const
{
    const auto found = std::find_if(std::begin(kNames), std::end(kNames),
                                    [this](const ValueName& entry) { return entry.value == value_; });
    return found != std::end(kNames) ? found->name : nullptr;
}

} // namespace Enum

AUXStreamIn& Var_Cross_Section::Import(AUXStreamIn& in)
{
    in >> form_;
    if (form_.value() == Form::kThumbweights) {
        in >> thumbweights_[0] >> thumbweights_[1];
    } else if (form_.value() == Form::kRoundedChamfer) {
        in >> hasRadius_;
        if (hasRadius_) {
            // Dropped before the read, so that a failure leaves no stale function for a later
            // export to write.
            radius_.reset();
            radius_ = Var_Radius::ReadInline(GetFile(), in);
        }
    }
    return in;
}

AUXStreamOut& Var_Cross_Section::Export(AUXStreamOut& out) const
{
    out << form_;
    switch (form_.value()) {
    case Form::kCircular: return out;
    case Form::kThumbweights: return out << thumbweights_[0] << thumbweights_[1];
    case Form::kRotatedEllipse:
        if (out.version() >= kRotatedEllipseFrom)
            return out;
        break;
    case Form::kRoundedChamfer:
        out << hasRadius_;
        if (!hasRadius_)
            return out;
        if (!radius_)
            throwError(eInternalError);
        Var_Radius::WriteInline(*radius_, out);
        return out;
    // The other forms, G2 continuous among them, have no layout that a writer may give them.
    default: break;
    }
    throwError(eInvalidData);
}

} // namespace ACIS
