// The record rows of the attribute folder; they take the place of the model core's rows for records
// it keeps unread.

#include "satcomposer/attributes/Annotation.h"
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/attributes/GenericAttribs.h"
#include "satcomposer/attributes/IdAttribs.h"
#include "satcomposer/attributes/SysAttribs.h"

namespace ACIS {

namespace {

#define ACIS_EYE_ROWS(Class, word)                                                                           \
    {word "-eye-attrib", createEntity<Class>}, {word "-lwd-attrib", createEntity<Class>},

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
    {"annotation", createEntity<Annotation>},
    {"split_annotation-annotation", createEntity<Split_annotation>},
};

#undef ACIS_EYE_ROWS

} // namespace

std::span<const EntityRow> attributeEntityRows()
{
    return kAttributeRows;
}

} // namespace ACIS
