#pragma once

#include "satcomposer/core/Layout.h"
#include "satcomposer/core/NamedObjectFactory.h"
#include "satcomposer/curves/BSCurve.h"

#include <memory>

namespace ACIS {

// Fields of the subtype layouts that are more than one token. Each has a reading and a writing form, so
// that one `layout` serves both. They keep no state; what they read is the reading record's.

/// The writer's line break; a reader reads nothing for it.
inline void newLine(InArchive&) {}
inline void newLine(OutArchive& ar)
{
    ar.stream() << AUXNewLine{};
}

/// A definition or sub-record written inline: its name, then its data, through the class's own
/// `ReadInline` and `WriteInline`. Writing one that is missing is `SCException` 6.
template <class Record>
void inlineField(InArchive& ar, File* file, std::unique_ptr<Record>& record)
{
    record.reset();
    record = Record::ReadInline(file, ar.stream());
}

template <class Record>
void inlineField(OutArchive& ar, File*, const std::unique_ptr<Record>& record)
{
    if (!record)
        throwError(eInternalError);
    Record::WriteInline(*record, ar.stream());
}

/// An object that reads and writes itself in place.
inline void embeddedField(InArchive& ar, BASE_OBJECT& object)
{
    object.Import(ar.stream());
}
inline void embeddedField(OutArchive& ar, const BASE_OBJECT& object)
{
    object.Export(ar.stream());
}

/// A stored 2D spline block.
inline void splineField(InArchive& ar, BS2_Curve& curve)
{
    curve.Import(ar.stream());
}
inline void splineField(OutArchive& ar, const BS2_Curve& curve)
{
    curve.Export(ar.stream());
}

/// A count of items that each take at least one byte: on reading, a negative count or one beyond the
/// bytes left is damage (`SCException` 2), found before anything is allocated.
inline void countField(InArchive& ar, std::int64_t& count)
{
    ar(count);
    if (count < 0 || static_cast<std::uint64_t>(count) > ar.stream().bytes().bytesLeft())
        throwError(eInvalidData);
}
inline void countField(OutArchive& ar, std::int64_t count)
{
    ar(count);
}

} // namespace ACIS
