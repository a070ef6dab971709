/*
 * Supplies the section surface tests with sample records, built up from small string pieces, and
 * with helpers to reach a surface's subtype and to capture error codes. Larger strings are joined
 * from smaller ones during initialisation, so every piece must be defined above its first use.
 * Most pieces end in a space, which lets them be joined without separators.
 */
#pragma once

#include "SurfaceStreams.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test::sections {

// A unit square as a stored approximation, in the common block from 500 and below it.
inline const std::string kSquare =
    "nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 ";
inline const std::string kFull = "full " + kSquare;
inline const std::string kLine = "straight 0 0 0 1 0 0 I I ";
inline const std::string kNullLaws = "@8 null_law @8 null_law @8 null_law @8 null_law ";
inline const std::string kPlane = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I ";
// A cross section and a section curve holding it, as written from 21500.
inline const std::string kSection21500 = "1 " + kLine + "null_surface nullbs F 211 0 0 1 2 3 4 F ";
// The first 1 counts the cross sections; the 1 that follows it is the section's own first field.
inline const std::string kBase21500 = "1 " + kSection21500 + "null_curve 0 -1 ";
inline const std::string kSegment = "nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 ";

// The curve values 0.5 and 0.25 and the corner pair 2 1 differ on purpose, so that swapped fields
// show up.
inline const std::string kNet21500 = "net_spl_sur 20900 1 0.5 " + kBase21500 + "1 0.25 " + kBase21500 +
                                     "2 1 -1 -1 1 0 0 1 " + kNullLaws + kFull + "T";
inline const std::string kNet20800 =
    "netsur 1 0.5 " + kLine + kPlane + "1 0.25 " + kLine + "2 1 " + kNullLaws + kFull;
inline const std::string kNet600 = "netsur 1 0.5 " + kLine + "1 0.25 " + kLine + "2 1 " + kFull;
inline const std::string kSkin21500 = "skin_spl_sur 20900 FALSE ARC SKIN 1 1 2 3 4 5 " + kBase21500 +
                                      "0 0 1 6 @8 null_law null_pcurve 1 " + kLine + kFull + "T";
inline const std::string kSkin300 =
    "skinsur TRUE ISO PERPENDICULAR 1 1 2 3 4 5 " + kLine + "0 0 1 " + kPlane + "6 " + kSquare;
inline const std::string kLoft21600 =
    "loft_spl_sur 21201 1 0.5 " + kBase21500 + "0 F 0 F 1 I I T F T F 7 8 " + kFull + "T";
// The closing spline ends at x = 2 and kSegment at x = 1, which tells the two stored splines
// apart.
inline const std::string kClLoft21500 = "cl_loft_spl_sur 21201 " + kFull + "T " + kBase21500 + "1 " +
                                        kBase21500 + "0.5 T F 3 F " + kBase21500 + "9 F 1 " + kSegment +
                                        "F 0 F 1 " + "nubs 1 open 2 0 1 1 1 0 0 0 2 0 0 ";

inline const ACIS::SUBTYPE_OBJECT& subtypeOf(const ACIS::SurfaceDef& definition)
{
    // Unchecked: the definition must be a SplineDef whose subtype is not null.
    return *static_cast<const ACIS::SplineDef&>(definition).subtype();
}

template <class Subtype>
inline const Subtype& as(const ACIS::SurfaceDef& definition)
{
    // A cast to a reference throws std::bad_cast on a mismatch, so a wrong subtype ends the test
    // instead of being read.
    return dynamic_cast<const Subtype&>(subtypeOf(definition));
}

/// The code of the `SCException` that `action` throws; `eNoErrors` when it throws none.
template <class Action>
inline ACIS::SCError failure(Action action)
{
    // Exceptions of other types are not caught and pass on to the caller.
    try {
        action();
    } catch (const ACIS::SCException& error) {
        return error.code;
    }
    return ACIS::eNoErrors;
}

} // namespace test::sections
