#pragma once

#include "host/root/KaError.h"
#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/Layout.h"
#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/curves/Law.h"
#include "satcomposer/curves/PCurve.h"
#include "satcomposer/surfaces/SubtypeFields.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ACIS::section {

// The readers and writers of the fields that several subtypes share. They keep no state; what they
// read belongs to the record being read, and, like it, to one thread at a time.

/// A count read from the stream: negative, or more than the bytes left when each of the counted items
/// takes `perItem` tokens of at least a byte, is damage (`SCException` 2).
std::size_t readCount(AUXStreamIn& in, std::uint64_t perItem = 1);
/// `a` × `b` items of `perItem` tokens each, checked against the bytes left without overflow.
std::size_t checkedProduct(AUXStreamIn& in, std::size_t a, std::size_t b, std::uint64_t perItem = 1);

/// A parameter-space curve written inline, "pcurve" or "null_pcurve", its name ignoring case. An unknown
/// name is reported and is `SCException` 6.
std::unique_ptr<PCurveDef> readPCurveInline(File* file, AUXStreamIn& in);

// A named definition: its name for the version, then its data. Writing a missing one is
// `SCException` 6: only a record that was never read whole lacks it.
inline void named(InArchive& ar, File* file, std::unique_ptr<CurveDef>& curve)
{
    curve = CurveDef::ReadInline(file, ar.stream());
}
inline void named(InArchive& ar, File* file, std::unique_ptr<SurfaceDef>& surface)
{
    surface = SurfaceDef::ReadInline(file, ar.stream());
}
inline void named(InArchive& ar, File* file, std::unique_ptr<PCurveDef>& pcurve)
{
    pcurve = readPCurveInline(file, ar.stream());
}
void named(OutArchive& ar, File*, const std::unique_ptr<CurveDef>& curve);
void named(OutArchive& ar, File*, const std::unique_ptr<SurfaceDef>& surface);
void named(OutArchive& ar, File*, const std::unique_ptr<PCurveDef>& pcurve);

/// A law record.
inline void lawRecord(InArchive& ar, File* file, std::unique_ptr<LawDef>& law)
{
    law = LawDef::CreateFromStream(file, ar.stream());
}
inline void lawRecord(OutArchive& ar, File*, const std::unique_ptr<LawDef>& law)
{
    LawDef::SaveToStream(law.get(), ar.stream());
}

/// A stored B-spline curve block.
inline void block(InArchive& ar, BS_2_3_Curve& curve)
{
    curve.Import(ar.stream());
}
inline void block(OutArchive& ar, const BS_2_3_Curve& curve)
{
    curve.Export(ar.stream());
}

/// Whether the writer breaks the line after a list's count.
enum class CountLine { kSame, kOwn };

/// A long count, then the items. Items are appended as they are read, so a false count costs no more
/// memory than the bytes that are really there.
template <class T, class Each>
void list(InArchive& ar, std::vector<T>& items, Each each, CountLine = CountLine::kSame)
{
    const std::size_t count = readCount(ar.stream());
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
        T item{};
        each(item);
        items.push_back(std::move(item));
    }
}
template <class T, class Each>
void list(OutArchive& ar, const std::vector<T>& items, Each each, CountLine line = CountLine::kSame)
{
    ar.stream() << static_cast<std::int64_t>(items.size());
    if (line == CountLine::kOwn)
        newLine(ar);
    for (const T& item : items)
        each(item);
}

/// `count` items without a count of their own; writing fewer is the host's invalid-index error.
template <class T, class Each>
void fixed(InArchive&, std::vector<T>& items, std::size_t count, Each each)
{
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
        T item{};
        each(item);
        items.push_back(std::move(item));
    }
}
template <class T, class Each>
void fixed(OutArchive&, const std::vector<T>& items, std::size_t count, Each each)
{
    if (items.size() < count)
        kaThrowInvalidIndex();
    for (std::size_t i = 0; i < count; ++i)
        each(items[i]);
}

} // namespace ACIS::section
