// The record rows of the attribute folder; they take the place of the model core's rows for records
// it keeps unread.

#include "satcomposer/attributes/Annotation.h"
#include "satcomposer/attributes/BlendAttribs.h"
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/attributes/GenericAttribs.h"
#include "satcomposer/attributes/HHAttribs.h"
#include "satcomposer/attributes/HistoryAttribs.h"
#include "satcomposer/attributes/IdAttribs.h"
#include "satcomposer/attributes/Refinement.h"
#include "satcomposer/attributes/RenderRecords.h"
#include "satcomposer/attributes/SysAttribs.h"

namespace ACIS {

namespace {

// The factory keys of the HH leaves: their names in lower case, by the chain of their base.
#define ACIS_HH_TAIL_Attrib_HH_AGGR_GEOMBUILD_BASE                                                           \
    "-aggregate_geombuild_base_attribute-aggregate_body_attribute-attrib_hh-attrib"
// Each tail is a string literal that starts with "-", so it joins the leaf's word in front of it
// to form one key. A leaf whose base has no tail macro here does not compile.
#define ACIS_HH_TAIL_Attrib_HH_AGGR_SIMPLIFY_BASE                                                            \
    "-aggregate_simgeom_base_attribute-aggregate_body_attribute-attrib_hh-attrib"
#define ACIS_HH_TAIL_Attrib_HH_AGGR_STITCH_BASE                                                              \
    "-aggregate_stitch_base_attribute-aggregate_body_attribute-attrib_hh-attrib"
// The two entity bases run through individual_entity_attribute, the three aggregate bases through
// aggregate_body_attribute. A tail must spell the whole chain of its base, since the key is a
// single string.
#define ACIS_HH_TAIL_Attrib_HH_ENT_GEOMBUILD_BASE                                                            \
    "-attrib_entity_geombuild-individual_entity_attribute-attrib_hh-attrib"
#define ACIS_HH_TAIL_Attrib_HH_ENT_SIMPLIFY_BASE                                                             \
    "-simgeom_base_entity_attribute-individual_entity_attribute-attrib_hh-attrib"
// `##` picks the tail by the base's name, so that name must match the macro's suffix exactly. A
// leaf with the word "w" on `Attrib_HH_ENT_SIMPLIFY_BASE` gets the key
// "w-simgeom_base_entity_attribute-individual_entity_attribute-attrib_hh-attrib". The row brings
// its own closing comma, because the next row follows the expanded list in the table without one.
#define ACIS_HH_ROW(Class, Base, word) {word ACIS_HH_TAIL_##Base, createEntity<Class>},

// One class needs two rows, since `Eye::GetName` gives the family word as "eye" from version 107
// and as "lwd" below it: the word "w" yields "w-eye-attrib" and "w-lwd-attrib".
#define ACIS_EYE_ROWS(Class, word)                                                                           \
    {word "-eye-attrib", createEntity<Class>}, {word "-lwd-attrib", createEntity<Class>},

// A key is the full name chain with the class's own word first, and that word alone does not
// settle the class: "const_round" before "-ffblend" creates `Attrib_FFblend_ConstRound`, but
// before "-const_blend-ffblend" it creates `Attrib_ConstBlend_ConstRound`. A class may have
// several keys, as `AttribST_attached_id` does for a chain with "attrib" doubled. Keys are lower
// case even where `GetName` is not, as with "Spline_Data". The two aggregate rows spelled out in
// full lack the aggregate_body_attribute link, so the HH tails cannot supply them.
constexpr EntityRow kAttributeRows[] = {
    {"color-adesk-attrib", createEntity<Adesk_attached_color>},
    {"truecolor-adesk-attrib", createEntity<Adesk_attached_truecolor>},
    {"material-adesk-attrib", createEntity<Adesk_material>},
    {"materialmapper-adesk-attrib", createEntity<Adesk_MaterialMapper>},
    {"spline_data-adesk-attrib", createEntity<Adesk_spline_data>},
    {"rgb_color-st-attrib", createEntity<AttribST_attached_rgb_color>},
    {"colour-tsl-attrib", createEntity<AttribTSL_attached_colour>},
    {"name_attrib-gen-attrib", createEntity<Attrib_Gen_Name>},
    {"integer_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_Integer>},
    {"entity_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_Entity>},
    {"pointer_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_Pointer>},
    {"position_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_Position>},
    {"real_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_Real>},
    {"string_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_String>},
    {"vector_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_Vector>},
    {"int64_attrib-name_attrib-gen-attrib", createEntity<Attrib_Gen_Int64>},
    {"vblend-blend-sys-attrib", createEntity<Attrib_Vblend>},
    {"const_round-ffblend-blend-sys-attrib", createEntity<Attrib_FFblend_ConstRound>},
    {"const_chamfer-ffblend-blend-sys-attrib", createEntity<Attrib_FFblend_ConstChamfer>},
    {"const_blend-ffblend-blend-sys-attrib", createEntity<Attrib_FFblend_ConstBlend>},
    {"const_round-const_blend-ffblend-blend-sys-attrib", createEntity<Attrib_ConstBlend_ConstRound>},
    {"tag-sys-attrib", createEntity<Attrib_Tag>},
    {"vertedge-sys-attrib", createEntity<Attrib_Vertedge>},
    {"id_attribute-st-attrib", createEntity<AttribST_attached_id>},
    {"id_attribute-st-attrib-attrib", createEntity<AttribST_attached_id>},
    {"display_attribute-st-attrib", createEntity<AttribST_attached_display>},
    {"display_attribute-st-attrib-attrib", createEntity<AttribST_attached_display>},
    {"named_attribute-st-attrib", createEntity<AttribST_named_attribute>},
    {"ole_attribute-st-attrib", createEntity<AttribST_ole_attribute>},
    {"pid_name-sg-attrib", createEntity<AttribSG_pid_name>},
    {"entityid-bsi-attrib", createEntity<BSI_attached_entityid>},
    {"dxid-attrib", createEntity<Attrib_DXID>},
    {"render-rbase-attrib", createEntity<RBase_attached_render>},
    ACIS_EYE_MARKS(ACIS_EYE_ROWS){"ref_vt-eye-attrib", createEntity<Ref_vt>},
    {"ref_vt-lwd-attrib", createEntity<Ref_vt>},
    ACIS_HH_LEAVES(ACIS_HH_ROW){"persubent-acadsolidhistory-attrib",
                                createEntity<Adesksolidhistory_persubent>},
    {"aggregate_simgeom_attribute-aggregate_simgeom_base_attribute-attrib_hh-attrib",
     createEntity<Attrib_HH_AGGR_SIMPLIFY>},
    {"aggregate_stitch_attribute-aggregate_stitch_base_attribute-attrib_hh-attrib",
     createEntity<Attrib_HH_AGGR_STITCH>},
    {"eye_refinement", createEntity<Eye_Refinement>},
    {"refinement", createEntity<Refinement>},
    {"rh_entity", createEntity<RH_Entity>},
    {"rh_background-rh_entity", createEntity<RH_Background>},
    {"rh_light-rh_entity", createEntity<RH_Light>},
    {"rh_material-rh_entity", createEntity<RH_Material>},
    {"annotation", createEntity<Annotation>},
    {"split_annotation-annotation", createEntity<Split_annotation>},
};

#undef ACIS_EYE_ROWS

} // namespace

// The span views the table itself, which has static storage, so it stays valid for the whole run
// and the caller frees nothing.
std::span<const EntityRow> attributeEntityRows()
{
    // The length comes from the array's type, so a new row needs no count changed.
    return kAttributeRows;
}

} // namespace ACIS
