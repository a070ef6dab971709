#pragma once

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/root/KaArray.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// Owns the host curves that bound a profile.
struct Curves {
    std::vector<std::unique_ptr<KaGeCurve3d>> owned;
    KaArray<KaGeCurve3d*> list;
    Curves& add(KaGeCurve3d* curve)
    {
        owned.emplace_back(curve);
        list.push_back(curve);
        return *this;
    }
    Curves& line(const KaGePoint3d& from, const KaGePoint3d& to) { return add(new KaGeLineSeg3d(from, to)); }
};

/// Flat one-face bodies at version 700 to sweep: a face on the plane z = 0 whose loops are given.
/// Records 0 to 5 are body, lump, shell, face, its first loop and its plane; the rest follow.
inline std::string profileBody(const std::string& faceSense, const std::string& planeNormal,
                               const std::string& records, int count)
{
    return "700 " + std::to_string(count) +
           " 1 0 \n@4 test @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n" +
           "1 9.9999999999999995e-07 1e-10 \n" + "body $-1 -1 $-1 $1 $-1 $-1 #\n" +
           "lump $-1 -1 $-1 $-1 $2 $0 #\n" + "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n" +
           "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 " + faceSense + " single #\n" + "loop $-1 -1 $-1 $26 $6 $3 #\n" +
           "plane-surface $-1 -1 $-1 0 0 0 " + planeNormal + " 1 0 0 forward_v I I I I #\n" + records;
}

/// The 2 x 3 rectangle from the origin, counter-clockwise seen from +z; records 6 to 25. `secondCurve`
/// is the curve of its second edge.
inline std::string rectangleRecords(const std::string& secondCurve = "$19")
{
    return "coedge $-1 -1 $-1 $7 $9 $-1 $10 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $6 $8 $-1 $13 forward $4 $-1 #\n"
           "edge $-1 -1 $-1 $14 0 $15 2 $6 $18 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $15 0 $16 3 $7 " +
           secondCurve +
           " forward @7 unknown #\n"
           "edge $-1 -1 $-1 $16 0 $17 2 $8 $20 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $17 0 $14 3 $9 $21 forward @7 unknown #\n"
           "vertex $-1 -1 $-1 $10 $22 #\n"
           "vertex $-1 -1 $-1 $11 $23 #\n"
           "vertex $-1 -1 $-1 $12 $24 #\n"
           "vertex $-1 -1 $-1 $13 $25 #\n"
           "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
           "straight-curve $-1 -1 $-1 2 0 0 0 1 0 I I #\n"
           "straight-curve $-1 -1 $-1 2 3 0 -1 0 0 I I #\n"
           "straight-curve $-1 -1 $-1 0 3 0 0 -1 0 I I #\n"
           "point $-1 -1 $-1 0 0 0 #\n"
           "point $-1 -1 $-1 2 0 0 #\n"
           "point $-1 -1 $-1 2 3 0 #\n"
           "point $-1 -1 $-1 0 3 0 #\n";
}

/// A circle of radius 0.5 about (1, 1.5) as a hole of the rectangle: records 26 to 30, clockwise.
inline std::string holeRecords()
{
    return "loop $-1 -1 $-1 $-1 $27 $3 #\n"
           "coedge $-1 -1 $-1 $27 $27 $-1 $28 forward $26 $-1 #\n"
           "edge $-1 -1 $-1 $29 0 $29 6.2831853071795862 $27 $30 forward @7 unknown #\n"
           "vertex $-1 -1 $-1 $28 $31 #\n"
           "ellipse-curve $-1 -1 $-1 1 1.5 0 0 0 -1 0.5 0 0 1 I I #\n"
           "point $-1 -1 $-1 1.5 1.5 0 #\n";
}

inline std::string rectangle(const std::string& faceSense = "forward",
                             const std::string& planeNormal = "0 0 1")
{
    std::string text = profileBody(faceSense, planeNormal, rectangleRecords(), 26);
    text.replace(text.find("$26 $6 $3"), 3, "$-1");
    return text;
}

/// The rectangle with one link cut: what refusals to build from a damaged profile are tried on.
struct DamagedRectangles {
    std::string edgeWithoutCurve, withoutLoops, edgeWithoutEnd, vertexWithoutPoint;
};

inline DamagedRectangles damagedRectangles()
{
    const auto cut = [](std::string text, const std::string& at, std::size_t length,
                        const std::string& with) {
        text.replace(text.find(at), length, with);
        return text;
    };
    return {cut(profileBody("forward", "0 0 1", rectangleRecords("$-1"), 26), "$26 $6 $3", 3, "$-1"),
            cut(rectangle(), "$4 $2 $-1 $5", 2, "$-1"), cut(rectangle(), "$15 0 $16 3", 3, "$-1"),
            cut(rectangle(), "$10 $22", 7, "$10 $-1")};
}

inline std::string rectangleWithHole()
{
    return profileBody("forward", "0 0 1", rectangleRecords() + holeRecords(), 32);
}

/// A disc of radius 1 about the origin, bounded by one circular edge.
inline std::string disc()
{
    std::string records = "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
                          "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $9 forward @7 unknown #\n"
                          "vertex $-1 -1 $-1 $7 $10 #\n"
                          "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I #\n"
                          "point $-1 -1 $-1 1 0 0 #\n";
    std::string text = profileBody("forward", "0 0 1", records, 11);
    text.replace(text.find("$26 $6 $3"), 3, "$-1");
    return text;
}

} // namespace test
