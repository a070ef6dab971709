/*
 * Declares small attribute records that carry ids, names, references or nothing beyond the
 * attribute head. Those with fields list them once, in a `layout` template that takes both the
 * archive and the object as parameters, so that one list fixes the order for reading and writing
 * alike. `AttribSG_pid_name` is the exception: its name and id change form with the version, so it
 * has its own `Import` and `Export`. In each class `GetName` joins the class's word to the name of
 * its base.
 */
#pragma once

#include "satcomposer/attributes/AttribFamily.h"

namespace ACIS {

/// An attribute of one long, written inside a SAB text block: the id and display attributes.
template <const char* Word>
class AttribST_long final : public AttribST {
public:
    explicit AttribST_long(File* file) : AttribST(file) {}
    ACIS_LAYOUT_RECORD(AttribST)
    KaAnsiString GetName(long v) const override { return nameChain(Word, AttribST::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        // Has to come before the value, so that the value falls inside the text block.
        enterTextMode(ar);
        ar(self.value_);
    }

private:
    std::int64_t value_ = 0;
};

// A string literal cannot be a template argument, so the words are named arrays. Being inline,
// each has one address in the whole program, and `AttribST_long<kIdWord>` is the same type in
// every file that includes this one.
inline constexpr char kIdWord[] = "id_attribute";
inline constexpr char kDisplayWord[] = "display_attribute";
using AttribST_attached_id = AttribST_long<kIdWord>;
using AttribST_attached_display = AttribST_long<kDisplayWord>;

/// An embedded-object mark: the attribute head alone.
ACIS_ATTRIB_FAMILY(AttribST_ole_attribute, AttribST, "ole_attribute")

class AttribST_named_attribute final : public AttribST {
public:
    explicit AttribST_named_attribute(File* file) : AttribST(file) {}
    ACIS_LAYOUT_RECORD(AttribST)
    KaAnsiString GetName(long v) const override { return nameChain("named_attribute", AttribST::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.name_);
    }

private:
    KaAnsiString name_;
};

/// A persistent-id name. Before version 200 the name is a count and one long per character.
class AttribSG_pid_name final : public AttribSG {
public:
    // `Import` and `Export` both test this constant and the next, so a change to either moves
    // reading and writing together.
    static constexpr long kStringNameVersion = 200;
    // Below this version the id travels as a signed long. The casts keep its bits:
    // 18446744073709551615 is written as -1 and read back as the same id.
    static constexpr long kUnsignedIdVersion = 21500;

    explicit AttribSG_pid_name(File* file) : AttribSG(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long v) const override { return nameChain("pid_name", AttribSG::GetName(v)); }

    const KaAnsiString& name() const { return name_; }
    std::uint64_t id() const { return id_; }

private:
    // Called by `Import` after the attribute head. A count of 3 followed by 65, 66 and 67 gives
    // "ABC"; a count of zero or less gives an empty name, with only the count taken from the
    // stream.
    void importCharacterName(AUXStreamIn& in);

    KaAnsiString name_;
    std::uint64_t id_ = 0;
    // This number and the next follow the id in every version.
    std::int64_t first_ = 0;
    std::int64_t second_ = 0;
};

class BSI_attached_entityid final : public BSI {
public:
    explicit BSI_attached_entityid(File* file) : BSI(file) {}
    ACIS_LAYOUT_RECORD(BSI)
    KaAnsiString GetName(long v) const override { return nameChain("entityId", BSI::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        // The order of the arguments is the order in the record; swapping them would exchange the
        // two numbers of existing files.
        ar(self.first_, self.second_);
    }

private:
    std::int64_t first_ = 0;
    std::int64_t second_ = 0;
};

/// An exchange id with a label that says where the id comes from; read only from a record spelt
/// "DXID-attrib". The label is kept as read; a new record has `kLabel`.
class Attrib_DXID final : public Attrib {
public:
    static constexpr const char* kLabel = "STEP Id#";

    explicit Attrib_DXID(File* file) : Attrib(file) {}
    ACIS_LAYOUT_RECORD(Attrib)
    KaAnsiString GetName(long v) const override { return nameChain("DXID", Attrib::GetName(v)); }
    bool exactName() const override { return true; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.label_, self.id_);
    }

private:
    KaAnsiString label_ = kLabel;
    KaAnsiString id_;
};

/// A render binding: two references, a number and an optional transform.
class RBase_attached_render final : public RBase {
public:
    explicit RBase_attached_render(File* file) : RBase(file) {}
    ACIS_LAYOUT_RECORD(RBase)
    KaAnsiString GetName(long v) const override { return nameChain("render", RBase::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        // The flag belongs in this first group because the test below uses it: on reading, it must
        // already hold the record's value. A 0 ends the record here, while a 1 or a 2 goes on to
        // the transform.
        ar(self.first_, self.second_, self.number_, self.transformFlag_);
        if (self.transformFlag_ >= 1) {
            enterTextMode(ar);
            AUXTransf::layout(ar, self.transform_);
        }
    }

private:
    AUXPointer first_;
    AUXPointer second_;
    std::int64_t number_ = 0;
    std::int64_t transformFlag_ = 0;
    // Counts only while `transformFlag_` is at least 1; otherwise `layout` neither reads nor
    // writes it.
    AUXTransf transform_;
};

/// The Eye marks that consist of the attribute head alone: class, word.
#define ACIS_EYE_MARKS(X)                                                                                    \
    X(Eye_f_body, "f_body")                                                                                  \
    X(Eye_attached_mesh, "fmesh")                                                                            \
    X(Eye_epar, "epar")                                                                                      \
    X(Eye_copar, "copar")                                                                                    \
    X(Eye_fface, "fface")                                                                                    \
    X(Eye_pointlist_header, "ptlist")

// Supplies the base class, since a row of the table gives two arguments and `ACIS_ATTRIB_FAMILY`
// takes three.
#define ACIS_EYE_MARK(Class, word) ACIS_ATTRIB_FAMILY(Class, Eye, word)
ACIS_EYE_MARKS(ACIS_EYE_MARK)
#undef ACIS_EYE_MARK

class Ref_vt final : public Eye {
public:
    explicit Ref_vt(File* file) : Eye(file) {}
    ACIS_LAYOUT_RECORD(Eye)
    KaAnsiString GetName(long v) const override { return nameChain("ref_vt", Eye::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        // Both references are part of every record; no flag or version leaves one out.
        ar(self.first_, self.second_);
    }

private:
    AUXPointer first_;
    AUXPointer second_;
};

} // namespace ACIS
