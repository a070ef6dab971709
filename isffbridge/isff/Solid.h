/*
 * Declares the cone and the surface or solid elements, each as an abstract interface and a class
 * that implements it over the common display header. Callers change the fields through the
 * interface, while the stream code calls read, write and clone on the record. The cone packs its
 * type and its surface flag into one stored word. The surface is also a record list, so the
 * elements that belong to it are owned, copied and written with it.
 */
#pragma once

#include "isffbridge/isff/RecordsList.h"

#include "host/design/KaDgCone.h"

// Radii and centres are in the units left after the stream's scale is divided out. The rotation is
// handed out as a pointer to the cone's own matrix, so a change made through it changes the cone.
class I_dgCone3D : public I_dgEntity {
public:
    virtual HN_VERTEX GetCenter_1() const = 0;
    virtual HN_VERTEX GetCenter_2() const = 0;
    virtual double GetRadius_1() const = 0;
    virtual double GetRadius_2() const = 0;
    virtual DG_TRANSFORM* GetRotationMatrix() = 0;
    virtual void SetCenter_1(const HN_VERTEX& centre) = 0;
    virtual void SetCenter_2(const HN_VERTEX& centre) = 0;
    virtual void SetRadius_1(double radius) = 0;
    virtual void SetRadius_2(double radius) = 0;
    virtual void SetRotationMatrix(DG_TRANSFORM* rotation) = 0;
    virtual bool getIsSurfaceFlag() const = 0;
    virtual void setIsSurfaceFlag(bool surface) = 0;
    virtual KaDgCone::ConeType getConeType() const = 0;
    virtual void setConeType(KaDgCone::ConeType type) = 0;
};

/// A cone (23): a truncated cone between two circles.
class CIsffCone3D : public CDispHeader, public I_dgCone3D {
public:
    // Set for a surface and clear for a solid cone; it shares the flags word with the type.
    static constexpr std::uint16_t kSurfaceBit = 0x8000;
    // The low three bits hold the cone type, 0 to 7. The bits between these and the surface bit
    // are kept as read.
    static constexpr std::uint16_t kTypeBits = 0x0007;

    CIsffCone3D() : CDispHeader(KaDgElement::kCone, 1) {}
    // Takes over a header that is already read; the cone's own fields keep their defaults until
    // read fills them.
    explicit CIsffCone3D(const CRecHeader& header) : CDispHeader(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffCone3D*>(this); }
    HN_VERTEX GetCenter_1() const override { return centre1_; }
    HN_VERTEX GetCenter_2() const override { return centre2_; }
    double GetRadius_1() const override { return radius1_; }
    double GetRadius_2() const override { return radius2_; }
    DG_TRANSFORM* GetRotationMatrix() override { return &rotation_; }
    // Assigns the coordinates through the base class, since the parameter is a plain vertex and
    // the member is a stream point type.
    void SetCenter_1(const HN_VERTEX& centre) override { static_cast<HN_VERTEX&>(centre1_) = centre; }
    void SetCenter_2(const HN_VERTEX& centre) override { static_cast<HN_VERTEX&>(centre2_) = centre; }
    void SetRadius_1(double radius) override { radius1_ = radius; }
    void SetRadius_2(double radius) override { radius2_ = radius; }
    void SetRotationMatrix(DG_TRANSFORM* rotation) override;
    bool getIsSurfaceFlag() const override { return (flags_ & kSurfaceBit) != 0; }
    void setIsSurfaceFlag(bool surface) override;
    KaDgCone::ConeType getConeType() const override
    {
        return static_cast<KaDgCone::ConeType>(flags_ & kTypeBits);
    }
    void setConeType(KaDgCone::ConeType type) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffCone3D(*this); }

    // The whole word, with the bits that have no accessor of their own.
    std::uint16_t coneFlags() const { return flags_; }

private:
    std::uint16_t flags_ = 0;
    DG_TRANSFORM rotation_;
    CFPoint centre1_;
    double radius1_ = 0;
    CFPoint centre2_;
    double radius2_ = 0;
    /// What lies between the second radius and the linkages, written back as read.
    KaBinaryData tail_;
};

class I_dgSurface3D : public I_dgEntity {
public:
    using TYPE = std::uint8_t;

    virtual int GetBoundaryElementsCount() const = 0;
    virtual TYPE GetSurfaceType() const = 0;
    /// Keeps the low 8 bits.
    virtual void SetBoundaryElementsCount(int count) = 0;
    virtual void SetSurfaceType(TYPE type) = 0;
};

/// A surface (18) or solid (19): the header of the counted profile elements and rules that follow it.
class CIsffSurface3D : public CDispHeader, public I_dgSurface3D, public CIsffRecordsList {
public:
    /// A new element at level 1, with a database linkage of zeros, as a new one has.
    explicit CIsffSurface3D(KaDgElement::ElementTypes type);
    /// From a header just read. The linkages are those of the file alone.
    explicit CIsffSurface3D(const CRecHeader& header) : CDispHeader(header) {}
    // Copies the child records too, so clone gives a tree independent of this one.
    CIsffSurface3D(const CIsffSurface3D& other);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffSurface3D*>(this); }
    // The surface is its own child list, so the pointer returned lives no longer than the surface.
    I_dgRecordsList* GetSubRecordsList() const override { return const_cast<CIsffSurface3D*>(this); }
    int GetBoundaryElementsCount() const override { return boundaryCount_; }
    TYPE GetSurfaceType() const override { return surfaceType_; }
    // Only the stored byte changes, and no child is added or removed: 260 is kept as 4.
    void SetBoundaryElementsCount(int count) override { boundaryCount_ = static_cast<std::uint8_t>(count); }
    void SetSurfaceType(TYPE type) override { surfaceType_ = type; }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffSurface3D(*this); }
    // Passes on the element count found in the file, as the limit for the records nested under
    // this header.
    NestedBound nestedBound() const override { return {-1, elements_}; }

private:
    // The count as read. Writing does not use it but stores the number of children really written,
    // so it may differ from the list after an edit.
    std::uint16_t elements_ = 0;
    TYPE surfaceType_ = 0;
    std::uint8_t boundaryCount_ = 0;
    /// Words after the boundary count, before the linkages.
    KaBinaryData tail_;
};
