#include "host/drawing/DxfWriter.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/NumberText.h"

#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr std::uint16_t kColorByBlock = 0;
constexpr std::int16_t kPolylineClosed = 1;
constexpr std::int16_t kPolylineFollows = 1;

/// Group codes and values, one to a line each, with the drawing's precision for reals.
class DxfOut {
public:
    DxfOut(KaStreamBuf& out, int precision) : out_(out), precision_(precision) {}

    void text(int code, const KaString& value) { line(code, escaped(value)); }
    void word(int code, std::string_view value) { line(code, std::string(value)); }
    void integer(int code, long value) { line(code, std::to_string(value)); }
    void real(int code, double value) { line(code, kaDToStr(value, 'g', precision_)); }
    void point(int code, const KaGePoint3d& p)
    {
        real(code, p.x);
        real(code + 10, p.y);
        real(code + 20, p.z);
    }

private:
    void line(int code, const std::string& value)
    {
        const std::string text = std::to_string(code) + "\r\n" + value + "\r\n";
        out_.putBytes(text.data(), text.size());
    }

    // Release 12 files are in a code page; a character outside ASCII is written as \U+XXXX.
    static std::string escaped(const KaString& value)
    {
        std::string out;
        for (wchar_t c : value) {
            if (c >= 0x20 && c < 0x7F)
                out += char(c);
            else
                out += KaAnsiString::format("\\U+%04X", unsigned(c) & 0xFFFFu);
        }
        return out;
    }

    KaStreamBuf& out_;
    int precision_;
};

KaString nameOf(const KaDbObjectId& id)
{
    KaSmartPtr<KaDbSymbolTableRecord> record = kadbOpen<KaDbSymbolTableRecord>(id);
    return record ? record->getName() : KaString();
}

void common(DxfOut& dxf, const KaDbEntity& entity, std::string_view type)
{
    dxf.word(0, type);
    dxf.text(8, entity.layer().empty() ? KaString(L"0") : entity.layer());
    const KaString linetype = entity.linetype();
    if (!linetype.empty() && linetype.toUpper() != L"BYLAYER")
        dxf.text(6, linetype);
    const KaCmEntityColor color = entity.entityColor();
    if (color.colorMethod() == kByACI)
        dxf.integer(62, color.colorIndex());
    else if (color.colorMethod() == kByBlock)
        dxf.integer(62, kColorByBlock);
}

void extrusion(DxfOut& dxf, double thickness, const KaGeVector3d& normal)
{
    if (thickness != 0)
        dxf.real(39, thickness);
    if (normal != KaGeVector3d::kZAxis)
        dxf.point(210, KaGePoint3d(normal.x, normal.y, normal.z));
}

void line(DxfOut& dxf, const KaDbLine& line)
{
    common(dxf, line, "LINE");
    extrusion(dxf, line.thickness, line.normal);
    dxf.point(10, line.startPoint);
    dxf.point(11, line.endPoint);
}

void arc(DxfOut& dxf, const KaDbArc& arc)
{
    common(dxf, arc, "ARC");
    extrusion(dxf, arc.thickness, arc.normal);
    dxf.point(10, arc.center);
    dxf.real(40, arc.radius);
    dxf.real(50, arc.startAngle * kDegreesPerRadian);
    dxf.real(51, arc.endAngle * kDegreesPerRadian);
}

void polyline(DxfOut& dxf, const KaDbPolyline& polyline)
{
    common(dxf, polyline, "POLYLINE");
    extrusion(dxf, polyline.thickness, polyline.normal);
    dxf.integer(66, kPolylineFollows);
    dxf.point(10, KaGePoint3d(0, 0, polyline.elevation));
    dxf.integer(70, polyline.polylineFlags & kPolylineClosed);
    if (polyline.constantWidth != 0) {
        dxf.real(40, polyline.constantWidth);
        dxf.real(41, polyline.constantWidth);
    }
    for (const KaDbPolyline::Vertex& vertex : polyline.vertices) {
        dxf.word(0, "VERTEX");
        dxf.text(8, polyline.layer().empty() ? KaString(L"0") : polyline.layer());
        dxf.point(10, KaGePoint3d(vertex.point.x, vertex.point.y, polyline.elevation));
        dxf.real(40, vertex.startWidth);
        dxf.real(41, vertex.endWidth);
        dxf.real(42, vertex.bulge);
    }
    dxf.word(0, "SEQEND");
    dxf.text(8, polyline.layer().empty() ? KaString(L"0") : polyline.layer());
}

void insert(DxfOut& dxf, const KaDbBlockReference& reference)
{
    common(dxf, reference, "INSERT");
    dxf.text(2, nameOf(reference.blockTableRecord));
    dxf.point(10, reference.position);
    dxf.real(41, reference.scaleFactors.sx);
    dxf.real(42, reference.scaleFactors.sy);
    dxf.real(43, reference.scaleFactors.sz);
    dxf.real(50, reference.rotation * kDegreesPerRadian);
    if (reference.normal != KaGeVector3d::kZAxis)
        dxf.point(210, KaGePoint3d(reference.normal.x, reference.normal.y, reference.normal.z));
}

void entity(DxfOut& dxf, const KaDbObjectId& id)
{
    const KaDbObjectPtr object = id.openObject();
    if (auto l = kaQuery<KaDbLine>(object))
        line(dxf, *l);
    else if (auto a = kaQuery<KaDbArc>(object))
        arc(dxf, *a);
    else if (auto p = kaQuery<KaDbPolyline>(object))
        polyline(dxf, *p);
    else if (auto r = kaQuery<KaDbBlockReference>(object))
        insert(dxf, *r);
}

void entities(DxfOut& dxf, const KaDbObjectId& block)
{
    KaSmartPtr<KaDbBlockTableRecord> record = kadbOpen<KaDbBlockTableRecord>(block);
    if (!record)
        return;
    for (const KaDbObjectId& id : record->entityIds(true))
        entity(dxf, id);
}

void beginSection(DxfOut& dxf, std::string_view name)
{
    dxf.word(0, "SECTION");
    dxf.word(2, name);
}

template <class Record, class Write>
void table(DxfOut& dxf, const KaDbDatabase& database, KaDbTable which, std::string_view type, Write write)
{
    KaSmartPtr<KaDbSymbolTable> records = kadbOpen<KaDbSymbolTable>(database.tableId(which));
    std::vector<KaSmartPtr<Record>> kept;
    if (records)
        for (const KaDbObjectId& id : records->recordIds())
            if (KaSmartPtr<Record> record = kadbOpen<Record>(id); record && !id.isErased())
                kept.push_back(record);
    dxf.word(0, "TABLE");
    dxf.word(2, type);
    dxf.integer(70, long(kept.size()));
    for (const KaSmartPtr<Record>& record : kept) {
        dxf.word(0, type);
        dxf.text(2, record->getName());
        dxf.integer(70, 0);
        write(*record);
    }
    dxf.word(0, "ENDTAB");
}

void tables(DxfOut& dxf, const KaDbDatabase& database)
{
    beginSection(dxf, "TABLES");
    table<KaDbLinetypeTableRecord>(dxf, database, KaDbTable::kLinetype, "LTYPE",
                                   [&](const KaDbLinetypeTableRecord& record) {
                                       dxf.text(3, record.comments);
                                       dxf.integer(72, 'A');
                                       dxf.integer(73, 0);
                                       dxf.real(40, 0.0);
                                   });
    table<KaDbLayerTableRecord>(dxf, database, KaDbTable::kLayer, "LAYER",
                                [&](const KaDbLayerTableRecord& record) {
                                    dxf.integer(62, record.color.colorIndex());
                                    const KaString linetype = nameOf(record.linetype);
                                    dxf.text(6, linetype.empty() ? KaString(L"CONTINUOUS") : linetype);
                                });
    dxf.word(0, "ENDSEC");
}

bool isSpace(const KaString& name)
{
    return name.toUpper() == L"*MODEL_SPACE" || name.toUpper() == L"*PAPER_SPACE";
}

void blocks(DxfOut& dxf, const KaDbDatabase& database)
{
    beginSection(dxf, "BLOCKS");
    KaSmartPtr<KaDbSymbolTable> records = kadbOpen<KaDbSymbolTable>(database.blockTableId());
    for (const KaDbObjectId& id : records ? records->recordIds() : std::vector<KaDbObjectId>{}) {
        const KaString name = nameOf(id);
        if (id.isErased() || isSpace(name))
            continue;
        dxf.word(0, "BLOCK");
        dxf.word(8, "0");
        dxf.text(2, name);
        dxf.integer(70, 0);
        dxf.point(10, KaGePoint3d(0, 0, 0));
        dxf.text(3, name);
        entities(dxf, id);
        dxf.word(0, "ENDBLK");
        dxf.word(8, "0");
    }
    dxf.word(0, "ENDSEC");
}

} // namespace

void kadbWriteDxf(const KaDbDatabase& database, KaStreamBuf& out, int precision)
{
    DxfOut dxf(out, precision);
    beginSection(dxf, "HEADER");
    dxf.word(9, "$ACADVER");
    dxf.word(1, "AC1009");
    dxf.word(0, "ENDSEC");
    tables(dxf, database);
    blocks(dxf, database);
    beginSection(dxf, "ENTITIES");
    entities(dxf, database.modelSpaceId());
    dxf.word(0, "ENDSEC");
    dxf.word(0, "EOF");
}
