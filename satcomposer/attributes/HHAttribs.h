/*
 * Builds a tree of attribute classes from two tables, one row to a class. The rows of the first
 * table become the inner classes; those of the second become final classes, each joined to its
 * stem through `Attrib_HH_Leaf`. That template does the reading and writing for every leaf: the
 * stem's part first, then one flag if the version has it. A leaf itself adds only its word, which
 * `GetName` joins to the name of its stem.
 */
#pragma once

#include "satcomposer/attributes/AttribFamily.h"

namespace ACIS {

/// A flag that a damaged or older writer may have left out: false, with the stream where it was, when
/// the token there is no "T" or "F".
AUXLogicalTF readAttributeSafe(AUXStreamIn& in);

// The stems of the HH family: class, base, word.
#define ACIS_HH_STEMS(X)                                                                                     \
    X(Attrib_HH, Attrib, "attrib_HH")                                                                        \
    X(Attrib_HH_AGGR, Attrib_HH, "aggregate_body_attribute")                                                 \
    X(Attrib_HH_AGGR_GEOMBUILD_BASE, Attrib_HH_AGGR, "aggregate_geombuild_base_attribute")                   \
    X(Attrib_HH_AGGR_SIMPLIFY_BASE, Attrib_HH_AGGR, "aggregate_simgeom_base_attribute")                      \
    X(Attrib_HH_AGGR_STITCH_BASE, Attrib_HH_AGGR, "aggregate_stitch_base_attribute")                         \
    X(Attrib_HH_ENT, Attrib_HH, "individual_entity_attribute")                                               \
    X(Attrib_HH_ENT_GEOMBUILD_BASE, Attrib_HH_ENT, "attrib_entity_geombuild")                                \
    X(Attrib_HH_ENT_SIMPLIFY_BASE, Attrib_HH_ENT, "simgeom_base_entity_attribute")

// A class must be complete before another derives from it, so a new row goes below the row of its
// base, and this expansion stays above that of the leaves.
ACIS_HH_STEMS(ACIS_ATTRIB_FAMILY)

// The eighteen leaves, which carry the HH flag from version 500: class, base, word.
#define ACIS_HH_LEAVES(X)                                                                                    \
    X(Attrib_HH_AGGR_ANALYTIC, Attrib_HH_AGGR_GEOMBUILD_BASE, "aggregate_analytic_solver_attribute")         \
    X(Attrib_HH_AGGR_GEN_SPLINE, Attrib_HH_AGGR_GEOMBUILD_BASE, "aggregate_advspl_attribute")                \
    X(Attrib_HH_AGGR_ISOSPLINE, Attrib_HH_AGGR_GEOMBUILD_BASE, "aggregate_isospline_attribute")              \
    X(Attrib_HH_AGGR_SHARP_EDGE, Attrib_HH_AGGR_GEOMBUILD_BASE, "aggregate_sharped_attribute")               \
    X(Attrib_HH_AGGR_WRAPUP, Attrib_HH_AGGR_GEOMBUILD_BASE, "aggregate_secndry_attribute")                   \
    X(Attrib_HH_AGGR_SIMPLIFY, Attrib_HH_AGGR_SIMPLIFY_BASE, "aggregate_simgeom_attribute")                  \
    X(Attrib_HH_AGGR_STITCH, Attrib_HH_AGGR_STITCH_BASE, "aggregate_stitch_attribute")                       \
    X(Attrib_HH_ENT_GEOMBUILD_COEDGE, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_coedge_geombuild")            \
    X(Attrib_HH_ENT_GEOMBUILD_CURVE, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_curve_geombuild")              \
    X(Attrib_HH_ENT_GEOMBUILD_EDGE, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_edge_geombuild")                \
    X(Attrib_HH_ENT_GEOMBUILD_FACE, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_face_geombuild")                \
    X(Attrib_HH_ENT_GEOMBUILD_LOOP, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_loop_geombuild")                \
    X(Attrib_HH_ENT_GEOMBUILD_LUMP, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_lump_geombuild")                \
    X(Attrib_HH_ENT_GEOMBUILD_PCURVE, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_pcurve_geombuild")            \
    X(Attrib_HH_ENT_GEOMBUILD_SHELL, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_shell_geombuild")              \
    X(Attrib_HH_ENT_GEOMBUILD_SURFACE, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_surface_geombuild")          \
    X(Attrib_HH_ENT_GEOMBUILD_VERTEX, Attrib_HH_ENT_GEOMBUILD_BASE, "attrib_hh_vertex_geombuild")            \
    X(Attrib_HH_ENT_SIMPLIFY_FACE, Attrib_HH_ENT_SIMPLIFY_BASE, "individual_simgeom_attribute")

/// A leaf of the HH family: the attribute head and, from version 500, the HH flag.
template <class Base>
class Attrib_HH_Leaf : public Base {
public:
    static constexpr long kFlagVersion = 500;

    explicit Attrib_HH_Leaf(File* file) : Base(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override
    {
        // The flag stands after the fields of the stem, so the base has to read its part first;
        // `Export` keeps the same order.
        Base::Import(in);
        // A version 400 record has no flag, so nothing is read and the member is set to false,
        // which also drops a value from an earlier import. From 500 on, a token that is no flag
        // stays in the stream for the next reader.
        flag_ = in.version() >= kFlagVersion ? readAttributeSafe(in) : AUXLogicalTF(false);
        return in;
    }
    AUXStreamOut& Export(AUXStreamOut& out) const override
    {
        Base::Export(out);
        // Must test the same version as `Import`, or the two would disagree on where the record
        // ends. A flag that was missing on reading is not left out again: a record read at version
        // 400 and written at 500 gains a false.
        if (out.version() >= kFlagVersion)
            out << flag_;
        return out;
    }

private:
    // Carried from `Import` to `Export` and not exposed, so changing it takes a new member
    // function.
    AUXLogicalTF flag_;
};

// `Base` here is the macro's parameter, the stem of the row, and not the template parameter of
// `Attrib_HH_Leaf`. `GetName` therefore calls the stem directly, which skips nothing, as the
// template has no `GetName` of its own.
#define ACIS_HH_LEAF(Class, Base, word)                                                                      \
    class Class final : public Attrib_HH_Leaf<Base> {                                                        \
    public:                                                                                                  \
        explicit Class(File* file) : Attrib_HH_Leaf<Base>(file) {}                                           \
        KaAnsiString GetName(long version) const override                                                    \
        {                                                                                                    \
            return nameChain(word, Base::GetName(version));                                                  \
        }                                                                                                    \
    };

// The leaves need both the stems and `Attrib_HH_Leaf` declared above. Both tables stay defined
// afterwards, so a file that includes this one can expand them with a macro of its own.
ACIS_HH_LEAVES(ACIS_HH_LEAF)

} // namespace ACIS
