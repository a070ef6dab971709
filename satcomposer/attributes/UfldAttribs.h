/*
 * Defines attributes that callers fill through setters and whose record contents are listed in
 * static layout templates. Each layout names just the members its own class adds, and
 * ACIS_LAYOUT_RECORD names the base class. The sequence inside a layout is the sequence in the
 * record, so members cannot be reordered there without changing the format.
 */
#pragma once

#include "satcomposer/attributes/AttribFamily.h"

#include <array>

namespace ACIS {

ACIS_ATTRIB_FAMILY(Attrib_Ufld, Attrib, "at_ufld")

/// Position tracking: two transforms, a tracking number and three flags. No record name reads into
/// this family: callers make its attributes with `new` for a File, which then owns them, and hang them
/// on an entity with `AddAttrib`; a file's records of it travel as unknown ones.
class Attrib_Ufld_Pos_Track : public Attrib_Ufld {
public:
    explicit Attrib_Ufld_Pos_Track(File* file) : Attrib_Ufld(file) {}
    ACIS_LAYOUT_RECORD(Attrib_Ufld)
    KaAnsiString GetName(long v) const override
    {
        // The base is called by qualified name; a plain virtual call would come back to this
        // override without end.
        return nameChain("ufld_pos_track_attrib", Attrib_Ufld::GetName(v));
    }

    void setTransforms(const AUXTransf& first, const AUXTransf& second)
    {
        first_ = first;
        second_ = second;
    }
    void setTrackingNumber(std::int64_t number) { tracking_ = number; }
    void setFlags(bool first, bool second, bool third)
    {
        flags_[0].set(first);
        flags_[1].set(second);
        flags_[2].set(third);
    }

    // Self is deduced, so the one template accepts both a const and a mutable object.
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        AUXTransf::layout(ar, self.first_);
        AUXTransf::layout(ar, self.second_);
        // The flags go out by index, in the order of the arguments of setFlags.
        ar(self.tracking_, self.flags_[0], self.flags_[1], self.flags_[2]);
    }

private:
    AUXTransf first_;
    AUXTransf second_;
    std::int64_t tracking_ = 0;
    std::array<AUXLogicalTF, 3> flags_;
};

class Attrib_Ufld_Surf_Simp final : public Attrib_Ufld_Pos_Track {
public:
    explicit Attrib_Ufld_Surf_Simp(File* file) : Attrib_Ufld_Pos_Track(file) {}
    ACIS_LAYOUT_RECORD(Attrib_Ufld_Pos_Track)
    KaAnsiString GetName(long v) const override
    {
        return nameChain("ufld_surf_simp_attrib", Attrib_Ufld_Pos_Track::GetName(v));
    }

    void setReference(ENTITY* entity) { reference_.set(entity); }
    void setValues(const std::array<double, 5>& values) { values_ = values; }

    // Hides the base's layout of the same name, so the transforms, tracking number and flags are
    // not covered here.
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.reference_);
        // No count precedes the values, which makes the array's size of five part of the record
        // format.
        for (auto& value : self.values_)
            ar(value);
    }

private:
    AUXPointer reference_;
    // The braces zero the doubles; without them they would be indeterminate until setValues or a
    // read fills them.
    std::array<double, 5> values_{};
};

class Attrib_Ufld_mix_UF_RobustPositionTrack final : public Attrib_Ufld_Pos_Track {
public:
    explicit Attrib_Ufld_mix_UF_RobustPositionTrack(File* file) : Attrib_Ufld_Pos_Track(file) {}
    ACIS_LAYOUT_RECORD(Attrib_Ufld_Pos_Track)
    KaAnsiString GetName(long v) const override
    {
        return nameChain("mix_uf_robustpositiontrack", Attrib_Ufld_Pos_Track::GetName(v));
    }

    // Replaces the whole text with a copy of the argument.
    void setText(const KaAnsiString& text) { text_ = text; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.text_);
    }

private:
    KaAnsiString text_;
};

} // namespace ACIS
