// The record rows of the model core. Rows of classes that later folders build read and write their
// records as unknown records until then.

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/UnknownPart.h"

namespace ACIS {

namespace {

constexpr std::string_view kAttribTail = "-attrib";

// An attribute keeps its chain links and its name before "-attrib"; any other record keeps its name.
ENTITY* createUnbuilt(File* file, const AUXEntityName& name)
{
    const std::string_view text = name.text;
    const bool attribute = text.size() > kAttribTail.size() && text.ends_with(kAttribTail);
    ENTITY* entity = attribute ? static_cast<ENTITY*>(new Attrib(file)) : new UnknownEntity(file);
    const std::string_view prefix = attribute ? text.substr(0, text.size() - kAttribTail.size()) : text;
    entity->setUnknownPart(std::make_unique<UnknownPart>(file, prefix));
    return entity;
}

constexpr EntityRow kCoreRows[] = {
    {"ole_attribute-st-attrib", createUnbuilt},
    {"rgb_color-st-attrib", createUnbuilt},
    {"id_attribute-st-attrib", createUnbuilt},
    {"id_attribute-st-attrib-attrib", createUnbuilt},
    {"display_attribute-st-attrib", createUnbuilt},
    {"display_attribute-st-attrib-attrib", createUnbuilt},
    {"named_attribute-st-attrib", createUnbuilt},
    {"pid_name-sg-attrib", createUnbuilt},
    {"name_attrib-gen-attrib", createUnbuilt},
    {"string_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"integer_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"entity_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"pointer_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"position_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"real_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"vector_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"int64_attrib-name_attrib-gen-attrib", createUnbuilt},
    {"fmesh-eye-attrib", createUnbuilt},
    {"fmesh-lwd-attrib", createUnbuilt},
    {"ptlist-eye-attrib", createUnbuilt},
    {"ptlist-lwd-attrib", createUnbuilt},
    {"ref_vt-eye-attrib", createUnbuilt},
    {"ref_vt-lwd-attrib", createUnbuilt},
    {"f_body-eye-attrib", createUnbuilt},
    {"f_body-lwd-attrib", createUnbuilt},
    {"fface-eye-attrib", createUnbuilt},
    {"fface-lwd-attrib", createUnbuilt},
    {"copar-eye-attrib", createUnbuilt},
    {"copar-lwd-attrib", createUnbuilt},
    {"epar-eye-attrib", createUnbuilt},
    {"epar-lwd-attrib", createUnbuilt},
    {"persubent-acadsolidhistory-attrib", createUnbuilt},
    {"color-adesk-attrib", createUnbuilt},
    {"truecolor-adesk-attrib", createUnbuilt},
    {"material-adesk-attrib", createUnbuilt},
    {"materialmapper-adesk-attrib", createUnbuilt},
    {"spline_data-adesk-attrib", createUnbuilt},
    {"entityid-bsi-attrib", createUnbuilt},
    {"colour-tsl-attrib", createUnbuilt},
    {"render-rbase-attrib", createUnbuilt},
    {"vertedge-sys-attrib", createUnbuilt},
    {"tag-sys-attrib", createUnbuilt},
    {"const_chamfer-ffblend-blend-sys-attrib", createUnbuilt},
    {"const_round-ffblend-blend-sys-attrib", createUnbuilt},
    {"const_blend-ffblend-blend-sys-attrib", createUnbuilt},
    {"const_round-const_blend-ffblend-blend-sys-attrib", createUnbuilt},
    {"vblend-blend-sys-attrib", createUnbuilt},
    {"dxid-attrib", createUnbuilt},
    {"attrib", createEntity<Attrib>},
    {"body", createEntity<Body>},
    {"transform", createEntity<Transform>},
    {"eye_refinement", createUnbuilt},
    {"refinement", createUnbuilt},
    {"vertex_template", createEntity<VertexTemplate>},
    {"lump", createEntity<Lump>},
    {"shell", createEntity<Shell>},
    {"subshell", createEntity<SubShell>},
    {"coedge", createEntity<Coedge>},
    {"edge", createEntity<Edge>},
    {"loop", createEntity<Loop>},
    {"face", createEntity<Face>},
    {"vertex", createEntity<Vertex>},
    {"wire", createEntity<Wire>},
    {"rh_entity", createUnbuilt},
    {"rh_background-rh_entity", createUnbuilt},
    {"rh_material-rh_entity", createUnbuilt},
    {"rh_light-rh_entity", createUnbuilt},
    {"point", createEntity<Point>},
    {"plane-surface", createUnbuilt},
    {"cone-surface", createUnbuilt},
    {"sphere-surface", createUnbuilt},
    {"torus-surface", createUnbuilt},
    {"straight-curve", createEntity<Straight>},
    {"ellipse-curve", createUnbuilt},
    {"intcurve-curve", createUnbuilt},
    {"spline-surface", createUnbuilt},
    {"pcurve", createUnbuilt},
    {"tcoedge-coedge", createEntity<Tcoedge>},
    {"tedge-edge", createEntity<Tedge>},
    {"tvertex-vertex", createEntity<Tvertex>},
    {"aggregate_simgeom_attribute-aggregate_simgeom_base_attribute-aggregate_body_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"aggregate_analytic_solver_attribute-aggregate_geombuild_base_attribute-aggregate_body_attribute-attrib_"
     "hh-attrib",
     createUnbuilt},
    {"aggregate_advspl_attribute-aggregate_geombuild_base_attribute-aggregate_body_attribute-attrib_hh-"
     "attrib",
     createUnbuilt},
    {"aggregate_isospline_attribute-aggregate_geombuild_base_attribute-aggregate_body_attribute-attrib_hh-"
     "attrib",
     createUnbuilt},
    {"aggregate_sharped_attribute-aggregate_geombuild_base_attribute-aggregate_body_attribute-attrib_hh-"
     "attrib",
     createUnbuilt},
    {"aggregate_simgeom_attribute-aggregate_simgeom_base_attribute-attrib_hh-attrib", createUnbuilt},
    {"aggregate_stitch_attribute-aggregate_stitch_base_attribute-attrib_hh-attrib", createUnbuilt},
    {"aggregate_stitch_attribute-aggregate_stitch_base_attribute-aggregate_body_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"aggregate_secndry_attribute-aggregate_geombuild_base_attribute-aggregate_body_attribute-attrib_hh-"
     "attrib",
     createUnbuilt},
    {"attrib_hh_coedge_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_curve_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_edge_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_face_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_loop_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_lump_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_pcurve_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_shell_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_surface_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"attrib_hh_vertex_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib",
     createUnbuilt},
    {"individual_simgeom_attribute-simgeom_base_entity_attribute-individual_entity_attribute-attrib_hh-"
     "attrib",
     createUnbuilt},
    {"annotation", createUnbuilt},
    {"split_annotation-annotation", createUnbuilt},
    {"asmheader", createEntity<Attrib_Unknown_AsmHeader>},
};

} // namespace

std::span<const EntityRow> coreEntityRows()
{
    return kCoreRows;
}

} // namespace ACIS

#include "satcomposer/core/Subtype.h"

namespace ACIS {

// The model core frames subtypes but defines none; the curve and surface folders add theirs.
std::span<const SubtypeRow> coreSubtypeRows()
{
    return {};
}

} // namespace ACIS

#include "satcomposer/core/CurveDef.h"

namespace ACIS {

namespace {

std::unique_ptr<CurveDef> createStraightDef(File* file)
{
    return std::make_unique<StraightDef>(file);
}

constexpr CurveDefRow kCoreCurveDefRows[] = {
    {"straight", createStraightDef},
};

} // namespace

std::span<const CurveDefRow> coreCurveDefRows()
{
    return kCoreCurveDefRows;
}

} // namespace ACIS
