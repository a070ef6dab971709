#pragma once

// The records here belong to the File they are registered in, which destroys them; the references
// between records never own. A getter of a reference throws `SCException` 6 while the reference is
// still a record number. A model and its records are used by one thread at a time.

#include "host/brep/KaIBrTopology.h"
#include "satcomposer/core/AUXTransf.h"
#include "satcomposer/core/Layout.h"

#include <type_traits>

class KaGePlane;

namespace ACIS {

class Coedge;
class Face;
class Loop;
class Lump;
class Shell;
class SubShell;
class Transform;
class Wire;

/// A body: a chain of lumps, a chain of wires and an optional transform.
class Body final : public ENTITYPatTemplate, public KaIBrBrep {
public:
    static constexpr bool kWalked = true;
    explicit Body(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kBody; }
    /// A body in the lump's File whose first lump is `lump`.
    explicit Body(Lump* lump);
    static bool classof(RecordKind k) { return k == RecordKind::kBody; }
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "body"; }

    Lump* GetLump() const { return lump_.get<Lump>(); }
    Wire* GetWire() const { return wire_.get<Wire>(); }
    Transform* GetTransform() const { return transform_.get<Transform>(); }
    /// False without a transform.
    bool GetTransformMatrix(KaGeMatrix3d& matrix) const;
    /// Applies `m` after the body's transform, making one when there is none.
    void TransformBy(const KaGeMatrix3d& m);
    /// Whether a shell of a lump has a first face.
    bool OneFaceFound() const;
    /// A wire and no lump; with both, a wire and no face in any shell.
    bool IsWireBody() const;
    /// Every lump has one shell of one planar face; false without a lump.
    bool isPlanarSingleFace() const;
    /// A planar face on `loop` in a new shell of a new lump, which becomes the body's first lump; the
    /// lumps the body had are no longer reached from it. `SCException` 1 when a record cannot be made.
    void AddPlane(Loop* loop, const KaGePlane& plane);
    /// The lump's body becomes this body.
    void SetLump(Lump* lump);
    /// Only the reference; the lump is not told.
    void setLumpOnly(ENTITY* lump) { lump_.set(lump); }
    void SetWire(ENTITY* wire) { wire_.set(wire); }

    KaIBrFile* getBrep() const override;
    bool getTransformation(KaGeMatrix3d& matrix) const override { return GetTransformMatrix(matrix); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.lump_, self.wire_, self.transform_);
    }

private:
    AUXPointer lump_;
    AUXPointer wire_;
    AUXPointer transform_;
};

/// A lump: a chain of shells of one body.
class Lump final : public ENTITYPatTemplate, public KaIBrComplex {
public:
    static constexpr bool kWalked = true;
    explicit Lump(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kLump; }
    /// A lump in the shell's File whose first shell is `shell`.
    explicit Lump(Shell* shell);
    /// A lump of `body`, in its File; not linked into the body's chain.
    explicit Lump(Body* body);
    static bool classof(RecordKind k) { return k == RecordKind::kLump; }
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "lump"; }

    Lump* GetNext() const { return next_.get<Lump>(); }
    Shell* GetShell() const { return shell_.get<Shell>(); }
    Body* GetBody() const { return body_.get<Body>(); }
    void SetShell(ENTITY* shell) { shell_.set(shell); }
    void SetBody(ENTITY* body) { body_.set(body); }
    /// Inserts `other` right after this lump.
    void AddNextLump(Lump* other);

    KaIBrFile* getBrep() const override;
    /// The lump's shells along their chain, wrapping after the last.
    KaIBrShell* next(const KaIBrShell* start, KaIBrShell*& current) const override;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.shell_, self.body_);
    }

private:
    AUXPointer next_;
    AUXPointer shell_;
    AUXPointer body_;
};

/// A shell: faces, wires and a tree of subshells of one lump. The wire exists from version 107.
class Shell final : public ENTITYPatTemplate, public KaIBrShell {
public:
    static constexpr bool kWalked = true;
    static constexpr std::int64_t kWireFrom = 107;

    explicit Shell(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kShell; }
    /// A shell in the face's File whose first face is `face`.
    explicit Shell(Face* face);
    /// A shell of `lump`, in its File; not linked into the lump's chain.
    explicit Shell(Lump* lump);
    static bool classof(RecordKind k) { return k == RecordKind::kShell; }
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "shell"; }

    Shell* GetNext() const { return next_.get<Shell>(); }
    SubShell* GetSubShell() const { return subshell_.get<SubShell>(); }
    Face* GetFace() const { return face_.get<Face>(); }
    Wire* GetWire() const { return wire_.get<Wire>(); }
    Lump* GetLump() const { return lump_.get<Lump>(); }
    void SetFace(ENTITY* face) { face_.set(face); }
    void SetLump(ENTITY* lump) { lump_.set(lump); }
    /// Inserts `other` right after this shell.
    void AddShell(Shell* other);
    /// The shell's own wire, else the first wire of its subshells.
    Wire* GetShellWire() const;

    KaIBrFile* getBrep() const override;
    KaIBrComplex* getComplex() const override;
    /// The shell's own faces along their chain, wrapping after the last.
    KaIBrFace* next(const KaIBrFace* start, KaIBrFace*& current) const override;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.subshell_, self.face_);
        if (ar.version() >= kWireFrom)
            ar(self.wire_);
        ar(self.lump_);
    }

private:
    AUXPointer next_;
    AUXPointer subshell_;
    AUXPointer face_;
    AUXPointer wire_;
    AUXPointer lump_;
};

/// A group of faces and wires inside a shell; it has no pattern reference.
class SubShell final : public ENTITY {
public:
    static constexpr bool kWalked = true;
    explicit SubShell(File* file) : ENTITY(file) { kind_ = RecordKind::kSubShell; }
    static bool classof(RecordKind k) { return k == RecordKind::kSubShell; }
    ACIS_LAYOUT_RECORD(ENTITY)
    KaAnsiString GetName(long) const override { return "subshell"; }

    SubShell* GetParent() const { return parent_.get<SubShell>(); }
    SubShell* GetNext() const { return next_.get<SubShell>(); }
    SubShell* GetChildSubShell() const { return child_.get<SubShell>(); }
    Face* GetFace() const { return face_.get<Face>(); }
    Wire* GetWire() const { return wire_.get<Wire>(); }
    /// The own first face, else the first face of the children, depth first; null when none.
    Face* GetSubshellFace() const;
    Wire* GetSubshellWire() const;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.parent_, self.next_, self.child_, self.face_);
        if (ar.version() >= Shell::kWireFrom)
            ar(self.wire_);
    }

private:
    AUXPointer parent_;
    AUXPointer next_;
    AUXPointer child_;
    AUXPointer face_;
    AUXPointer wire_;
};

/// A chain of coedges that bounds no face, owned by a body or a shell.
class Wire final : public ENTITYPatTemplate {
public:
    static constexpr bool kWalked = true;
    explicit Wire(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kWire; }
    static bool classof(RecordKind k) { return k == RecordKind::kWire; }
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "wire"; }

    Wire* GetNext() const { return next_.get<Wire>(); }
    Coedge* GetCoedge() const { return coedge_.get<Coedge>(); }
    /// A body or a shell; untyped.
    ENTITY* GetEntity() const { return owner_.GetEntity(); }
    void SetEntity(ENTITY* owner) { owner_.set(owner); }
    SubShell* GetSubshell() const { return subshell_.get<SubShell>(); }
    bool containment() const { return containment_.value(); }
    /// The wire after this one in a walk over all wires of its shell, subshells included.
    Wire* NextWire() const;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.coedge_, self.owner_);
        if (ar.version() >= Shell::kWireFrom)
            ar(self.subshell_, self.containment_);
    }

private:
    AUXPointer next_;
    AUXPointer coedge_;
    AUXPointer owner_;
    AUXPointer subshell_;
    AUXLogicalContainment containment_;
};

/// A body's transform: the matrix with the uniform scale divided out, and what it does.
class Transform final : public ENTITY {
public:
    explicit Transform(File* file) : ENTITY(file) { kind_ = RecordKind::kTransform; }
    /// Takes matrix, scale and flags as they stand.
    Transform(File* file, const AUXTransf& transf) : Transform(file) { transf_ = transf; }
    static bool classof(RecordKind k) { return k == RecordKind::kTransform; }
    ACIS_LAYOUT_RECORD(ENTITY)
    KaAnsiString GetName(long) const override { return "transform"; }

    const AUXTransf& transf() const { return transf_; }
    const KaGeMatrix3d& matrix() const { return transf_.matrix; }
    double scale() const { return transf_.scale; }
    bool rotates() const { return transf_.rotate.value(); }
    bool reflects() const { return transf_.reflect.value(); }
    bool shears() const { return transf_.shear.value(); }
    /// The matrix with the scale applied again.
    void GetTransformMatrix(KaGeMatrix3d& out) const;
    /// Applies `m` on the left. Every flag is found again from the new matrix.
    void TransformBy(const KaGeMatrix3d& m);
    /// Takes `m` with its uniform scale divided out, and its flags.
    void setMatrix(const KaGeMatrix3d& m);

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        // In SAB the value goes as one text block, which the terminator ends.
        if constexpr (std::is_same_v<Archive, OutArchive>)
            if (ar.binary())
                ar.stream().EnterTextMode();
        ar(self.transf_);
    }

private:
    AUXTransf transf_;
};

/// A node mapping: a count and that many integers.
class Af_Node_Mapping : public ENTITY {
public:
    explicit Af_Node_Mapping(File* file) : ENTITY(file) {}
    ACIS_LAYOUT_RECORD(ENTITY)

    const std::vector<std::int64_t>& values() const { return values_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar.counted(self.count_, self.values_);
    }

private:
    std::int64_t count_ = 0;
    std::vector<std::int64_t> values_;
};

class VertexTemplate final : public Af_Node_Mapping {
public:
    explicit VertexTemplate(File* file) : Af_Node_Mapping(file) {}
    KaAnsiString GetName(long) const override { return "vertex_template"; }
};

/// A position; records written without the standard-save flag carry one more integer.
class Point final : public ENTITYPatTemplate {
public:
    explicit Point(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kPoint; }
    Point(File* file, const KaGePoint3d& position) : Point(file) { position_ = position; }
    static bool classof(RecordKind k) { return k == RecordKind::kPoint; }
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "point"; }

    const KaGePoint3d& position() const { return position_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.position_);
        if (!ar.standardSave())
            ar(self.extra_);
    }

private:
    KaGePoint3d position_;
    std::int64_t extra_ = 0;
};

} // namespace ACIS
