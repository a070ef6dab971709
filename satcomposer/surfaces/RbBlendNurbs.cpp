#include "satcomposer/surfaces/BlendFamily.h"

namespace ACIS {

bool Rb_Blend_spl_sur::CalculateNURBS(BS3_Surface&) const
{
    throwError(eNotImplemented);
}

} // namespace ACIS
