#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"

#include <cstdint>

class KaDgLevelTable;

#define KA_DG_REFERENCE_FIELDS(F)                                                                            \
    F(KaString, FullFileName)                                                                                \
    F(KaString, FileName)                                                                                    \
    F(KaString, Description)                                                                                 \
    F(KaString, LogicalName)                                                                                 \
    F(KaGePoint3d, MasterOrigin)                                                                             \
    F(KaGePoint3d, ReferenceOrigin)                                                                          \
    F(KaGeMatrix3d, Transformation)                                                                          \
    F(double, Scale)                                                                                         \
    F(bool, DisplayFlag)                                                                                     \
    F(bool, OneToOneFlag)

/// An attachment of another design. Its file is named, never opened. Its components are level
/// masks; it has a level table of its own.
class KaDgReferenceAttachmentHeader : public KaDgGraphicsElement {
public:
    KA_DECLARE_CLASS(KaDgReferenceAttachmentHeader);
    HN_DB_FIELDS(KA_DG_REFERENCE_FIELDS)
    KA_DG_DECLARE_TYPE(kReferenceAttachment)

    void add(KaDgElement* element) { addComponent(element); }

    /// Sizes the clip boundary; new points are (0, 0). More points than `kMaxClipPoints` throw
    /// `KaError(eOutOfMemory)`, and an index past the boundary `KaError_InvalidIndex`.
    void setClipPointsCount(std::size_t count);
    void setClipPoint(std::size_t index, const KaGePoint2d& point) { clipPoints_[index] = point; }
    std::size_t getClipPointsCount() const { return clipPoints_.size(); }
    const KaGePoint2d& getClipPoint(std::size_t index) const { return std::as_const(clipPoints_)[index]; }
    static constexpr std::size_t kMaxClipPoints = 1 << 16;

    /// The attachment's levels, made on the first call; null while the attachment is not placed.
    /// The open mode is accepted and changes nothing.
    KaSmartPtr<KaDgLevelTable> getLevelTable(int mode = KaDg::kForRead);

private:
    KaArray<KaGePoint2d> clipPoints_;
    KaDgElementId levelTable_;
};

/// The order of a model's attachments: reference numbers, each with the handle of its attachment
/// (0 for none). Indices out of range throw `KaError_InvalidIndex`.
class KaDgReferenceOrder : public KaDgElement {
public:
    KA_DECLARE_CLASS(KaDgReferenceOrder);
    KA_DG_DECLARE_TYPE(kReferenceOrder)

    struct Entry {
        std::uint8_t referenceNumber = 0;
        std::int32_t reservedValue = 0;
        std::uint64_t handle = 0;
    };

    /// `reservedValue` is kept as given; the stand-in gives it no meaning.
    void append(std::uint8_t referenceNumber, std::int32_t reservedValue);
    std::size_t getEntriesCount() const { return entries_.size(); }
    std::uint8_t getEntryReferenceNumber(std::size_t index) const { return entry(index).referenceNumber; }
    std::uint64_t getEntryHandle(std::size_t index) const { return entry(index).handle; }
    void setEntryHandle(std::size_t index, std::uint64_t handle) { entries_[index].handle = handle; }
    const Entry& entry(std::size_t index) const { return std::as_const(entries_)[index]; }

private:
    KaArray<Entry> entries_;
};
