#pragma once

#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/SpareBlocks.h"
#include "isffbridge/isff/VertexArray.h"

#include "host/geometry/KaGeMatrix2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"

#include <span>

class I_dgShape : public I_dgEntity {
public:
    /// Throws `KaError_InvalidIndex` outside the points.
    virtual const HN_VERTEX& GetPointAt(int index) const = 0;
    virtual int GetPointsCount() const = 0;
    /// Throws `KaError_InvalidIndex` outside the points.
    virtual void SetPointAt(int index, const HN_VERTEX& point) = 0;
    /// New points stand at the origin.
    virtual void SetPointsCount(int count) = 0;
};

/// A line string (4), shape (6) or curve (11): a vertex count and the vertices.
class CIsffShape : public CDispHeader, public I_dgShape {
public:
    /// At level 1, with `count` points at the origin.
    CIsffShape(KaDgElement::ElementTypes type, int count);
    /// From a header just read, with `count` points at the origin.
    CIsffShape(const CDispHeader& header, int count);
    /// From the frame of an element just read, with no points: the header word, the rest empty.
    explicit CIsffShape(const CRecHeader& frame) : CDispHeader(frame) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffShape*>(this); }
    const HN_VERTEX& GetPointAt(int index) const override;
    int GetPointsCount() const override { return static_cast<int>(points_.size()); }
    void SetPointAt(int index, const HN_VERTEX& point) override;
    void SetPointsCount(int count) override;
    /// All the points, as `GetPointAt` gives them one by one.
    std::span<const HN_VERTEX> points() const { return {points_.data(), points_.size()}; }

    /// A count that passes the element's end throws `KaError(eInvalidInput)`.
    void read(CIsffStream& stream) override;
    /// A count beyond 32767 throws `KaError(eInvalidInput)`.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffShape(*this); }

    // Shapes and lines are the records made and freed most; their blocks are kept for the next.
    static void* operator new(std::size_t size) { return isff::spare::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { isff::spare::give(block, size); }

protected:
    void writePoints(CIsffOutStream& stream, std::size_t count) const;

    VertexArray points_;
};

/// A line (3): two vertices, no count.
class CIsffLine : public CIsffShape {
public:
    CIsffLine() : CIsffShape(KaDgElement::kLine, 2) {}
    explicit CIsffLine(const CDispHeader& header) : CIsffShape(header, 2) {}
    /// From the frame of an element just read, with two points at the origin.
    explicit CIsffLine(const CRecHeader& frame) : CIsffShape(frame) { points_.resize(2); }

    void read(CIsffStream& stream) override;
    /// Throws `KaError_InvalidIndex` with fewer than two points.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffLine(*this); }
};

/// A point string (22) of a 2D design: points, then one orientation each.
class CIsffPointString2d : public CDispHeader, public I_dgEntity {
public:
    CIsffPointString2d(const CDispHeader& header, int count);

    /// The record itself: a point string has no interface of its own, and is read through its fields.
    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffPointString2d*>(this); }
    void read(CIsffStream& stream) override;
    /// Throws `KaError(eInvalidInput)` unless there is one orientation a point.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffPointString2d(*this); }

    KaArray<KaGePoint2d> points;
    /// The stored integers as m00, m01, m10, m11, unscaled.
    KaArray<KaGeMatrix2d> orientations;

private:
    /// The bytes between the orientations and the linkages.
    KaBinaryData tail_;
};

/// A point string (22) of a 3D design.
class CIsffPointString3d : public CDispHeader, public I_dgEntity {
public:
    CIsffPointString3d(const CDispHeader& header, int count);

    /// The record itself: a point string has no interface of its own, and is read through its fields.
    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffPointString3d*>(this); }
    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffPointString3d(*this); }

    KaArray<KaGePoint3d> points;
    /// The stored integers in reverse order, unscaled.
    KaArray<KaGeQuaternion> orientations;

private:
    /// The bytes between the orientations and the linkages.
    KaBinaryData tail_;
};
