#pragma once

#include "satcomposer/attributes/AttribFamily.h"

#include <vector>

namespace ACIS {

class Edge;

ACIS_DECLARE_LOGICAL(AUXLogicalSetbackDiference, "set", "free")
ACIS_DECLARE_LOGICAL(AUXLogicalOriginLost, "origin_lost", "origin_live")

namespace Enum {
ACIS_DECLARE_ENUM(Continuity, {"unset_continuity", 0}, {"position_continuous", 1}, {"slope_continuous", 2},
                  {"curvature_continuous", 3})
ACIS_DECLARE_ENUM(Vblend_Auto, {"bl_v_auto_unset", 0}, {"bl_v_auto_linear", 1})
} // namespace Enum

/// A blend at a vertex.
class Attrib_Vblend final : public Attrib_Blend {
public:
    static constexpr long kContinuityNameVersion = 200;
    static constexpr long kAutoModeVersion = 400;

    explicit Attrib_Vblend(File* file) : Attrib_Blend(file) {}
    ACIS_LAYOUT_RECORD(Attrib_Blend)
    KaAnsiString GetName(long v) const override { return nameChain("vblend", Attrib_Blend::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.real_);
        wordFrom(ar, self.continuity_, kContinuityNameVersion);
        if (ar.version() >= kAutoModeVersion)
            ar(self.autoMode_);
    }

private:
    double real_ = 0.0;
    Enum::Continuity continuity_;
    Enum::Vblend_Auto autoMode_;
};

/// Ties an entity to its origin: a reference while the origin lives, a tag number once it is lost.
class Attrib_Tag final : public Attrib_Sys {
public:
    explicit Attrib_Tag(File* file) : Attrib_Sys(file) {}
    ACIS_LAYOUT_RECORD(Attrib_Sys)
    KaAnsiString GetName(long v) const override { return nameChain("tag", Attrib_Sys::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.originLost_);
        if (self.originLost_.value())
            ar(self.tagNumber_);
        else
            ar(self.origin_);
    }

private:
    AUXLogicalOriginLost originLost_{true};
    AUXPointer origin_;
    std::int64_t tagNumber_ = 0;
};

/// The edges that meet at a non-manifold vertex, one per group of faces, each with a slot number. It owns
/// its slots; the edges are the File's.
class Attrib_Vertedge final : public Attrib_Sys {
public:
    static constexpr long kSlotNumberVersion = 21200;
    static constexpr std::size_t kFirstSlots = 4;
    static constexpr std::uint32_t kDefaultSlotNumber = 2;

    explicit Attrib_Vertedge(File* file) : Attrib_Sys(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void ResolvePointers(bool explode) override;
    KaAnsiString GetName(long v) const override { return nameChain("vertedge", Attrib_Sys::GetName(v)); }

    /// Puts the edge in the first empty slot; with none left the slots double (four at the least).
    void AddEdge(Edge* edge);
    long GetEdgeCount() const { return static_cast<long>(slots_.size()); }
    /// The edge of slot `i`, null for an empty slot; `SCException` 4 for an `i` outside the slots, 6 while
    /// unresolved.
    Edge* GetEdge(long i) const;
    const std::vector<std::uint32_t>& slotNumbers() const { return numbers_; }

private:
    std::vector<AUXPointer> slots_;
    std::vector<std::uint32_t> numbers_;
};

} // namespace ACIS
