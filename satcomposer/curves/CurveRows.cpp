// The record rows and inline curve names of the curve folder.

#include "satcomposer/curves/CurveKinds.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/curves/HelixLaw.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/curves/PCurve.h"

namespace ACIS {

namespace {

// Gives the record classes creators with one common signature, so that plain function pointers can
// stand in the table. The entity name is ignored because the template argument already fixes the
// class.
template <class Record>
ENTITY* createRecord(File* file, const AUXEntityName&)
{
    return new Record(file);
}

// The keys here name whole records, while the definition table below uses bare names for inline
// curves: ellipse-curve makes an Ellipse record, ellipse only an EllipseDef.
constexpr EntityRow kCurveRows[] = {
    {"ellipse-curve", createRecord<Ellipse>},
    {"intcurve-curve", createRecord<Intcurve>},
    {"pcurve", createRecord<PCurve>},
};

// The degenerate_curve and null_curve keys are the names that those definitions return from
// GetName, so key and method must change together. The null row closes the table; new rows go
// above it.
constexpr CurveDefRow kCurveDefRows[] = {
    {"ellipse", CurveDef::Create<EllipseDef>},
    {"intcurve", CurveDef::Create<IntcurveDef>},
    {"straight", CurveDef::Create<StraightDef>},
    {"degenerate_curve", CurveDef::Create<Degenerate_curveDef>},
    {"null_curve", CurveDef::Create<Null_curveDef>},
    {nullptr, nullptr},
};

// Each intersection curve under its short and its long name; the surface-surface curve's short name is
// the exact curve's.
constexpr SubtypeRow kCurveSubtypeRows[] = {
    {"exactcur", createSubtype<Exact_int_cur>},
    {"exact_int_cur", createSubtype<Exact_int_cur>},
    {"surfintcur", createSubtype<Int_int_cur>},
    {"int_int_cur", createSubtype<Int_int_cur>},
    {"surfcur", createSubtype<Surf_int_cur>},
    {"surf_int_cur", createSubtype<Surf_int_cur>},
    {"bldcur", createSubtype<Blend_int_cur>},
    {"blend_int_cur", createSubtype<Blend_int_cur>},
    {"parcur", createSubtype<Par_int_cur>},
    {"par_int_cur", createSubtype<Par_int_cur>},
    {"offintcur", createSubtype<Off_int_cur>},
    {"off_int_cur", createSubtype<Off_int_cur>},
    {"offsetintcur", createSubtype<Offset_int_cur>},
    {"offset_int_cur", createSubtype<Offset_int_cur>},
    {"parasil", createSubtype<Para_silh_int_cur>},
    {"para_silh_int_cur", createSubtype<Para_silh_int_cur>},
    {"perspsil", createSubtype<Persp_silh_int_cur>},
    {"persp_silh_int_cur", createSubtype<Persp_silh_int_cur>},
    {"projcur", createSubtype<Proj_int_cur>},
    {"proj_int_cur", createSubtype<Proj_int_cur>},
    {"subsetintcur", createSubtype<Subset_int_cur>},
    {"subset_int_cur", createSubtype<Subset_int_cur>},
    {"offsurfintcur", createSubtype<Off_surf_int_cur>},
    {"off_surf_int_cur", createSubtype<Off_surf_int_cur>},
    {"blndsprngcur", createSubtype<Spring_int_cur>},
    {"spring_int_cur", createSubtype<Spring_int_cur>},
    {"defm_int_cur", createSubtype<Defm_int_cur>},
    {"sss_int_cur", createSubtype<Sss_int_cur>},
    {"lawintcur", createSubtype<Law_int_cur>},
    {"law_int_cur", createSubtype<Law_int_cur>},
    {"helixintcur", createSubtype<Helix_int_cur>},
    {"helix_int_cur", createSubtype<Helix_int_cur>},
    {"exppc", createSubtype<Exp_par_cur>},
    {"exp_par_cur", createSubtype<Exp_par_cur>},
    {"lawpc", createSubtype<Law_par_cur>},
    {"law_par_cur", createSubtype<Law_par_cur>},
    {"imppc", createSubtype<Imp_par_cur>},
    {"imp_par_cur", createSubtype<Imp_par_cur>},
};

} // namespace

// This table has no closing row, so the span's size is the number of names. Some names differ by
// little: surfintcur makes Int_int_cur, while surfcur makes Surf_int_cur. Defm_int_cur and
// Sss_int_cur have a single row each.
std::span<const SubtypeRow> curveSubtypeRows()
{
    return kCurveSubtypeRows;
}

// The table has static storage, so the span stays valid after the call and nobody has to free it.
std::span<const EntityRow> curveEntityRows()
{
    return kCurveRows;
}

// Unlike the other two spans, this one counts the closing null row: six rows for five definitions.
// A loop over it has to expect the null name and creator.
std::span<const CurveDefRow> curveCurveDefRows()
{
    return kCurveDefRows;
}

} // namespace ACIS
