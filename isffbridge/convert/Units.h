#pragma once

#include "isffbridge/isff/Settings.h"

namespace Dgn7to8 {

/// The units that a design gets where its control block leaves them empty or zero: "mu" and "su",
/// 10 subunits per master unit and 1000 UORs per subunit.
I_dgSettings::UNITS defaultUnits();
/// `units` with the defaults put in where a field is empty or zero.
I_dgSettings::UNITS withDefaults(I_dgSettings::UNITS units);
/// The unit code of the master unit's name (0 for none); no defaults applied.
int detectUnitMeasure(const I_dgSettings::UNITS& units);

} // namespace Dgn7to8
