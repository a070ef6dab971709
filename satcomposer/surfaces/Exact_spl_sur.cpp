/*
 * Reads and writes the common spline block, then a flag, two ranges and an extension kind, each
 * from its own version on, in the same order both ways.
 */
#include "satcomposer/surfaces/Exact_spl_sur.h"

namespace ACIS {

AUXStreamIn& Exact_spl_sur::Import(AUXStreamIn& in)
{
    // Older streams have no flag, so an earlier one must not stay.
    flag_.set(false);
    Spl_sur::Import(in);
    if (in.version() >= kFlagFrom)
        in >> flag_;
    if (in.version() >= kExactRangesFrom)
        in >> u_ >> v_;
    if (in.version() >= kSubtypeVersionFrom)
        in >> extension_;
    else
        extension_.SetValue(0);
    return in;
}

AUXStreamOut& Exact_spl_sur::Export(AUXStreamOut& out) const
{
    Spl_sur::Export(out);
    if (out.version() >= kFlagFrom)
        out << flag_;
    if (out.version() >= kExactRangesFrom)
        out << u_ << v_;
    if (out.version() >= kSubtypeVersionFrom)
        out << extension_;
    return out;
}

KaAnsiString Exact_spl_sur::GetName(long version) const
{
    return version < kLongNameFrom ? "exactsur" : "exact_spl_sur";
}

} // namespace ACIS
