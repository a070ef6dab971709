#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/root/KaMemoryStream.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/KaHvXmlSchemaToBinary.h"
#include "hv/schema/SchemaEntryPoints.h"
#include "tests/hv/module/ModuleFixture.h"

#include <tinyxml.h>

namespace test {

/// The module loaded by name, with its base scheme.
class LoadedSchemes : public LoadedModule {
public:
    void SetUp() override
    {
        LoadedModule::SetUp();
        kaHvInitialize(nullptr);
    }
};

inline std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    std::vector<std::uint8_t> bytes(stream.length());
    stream.readAt(0, bytes.data(), bytes.size());
    return bytes;
}

/// The binary scheme of a schema document given as text.
inline KaSmartPtr<KaStreamBuf> compile(const std::string& document)
{
    TiXmlDocument xml;
    xml.Parse(document.c_str());
    KaHvXmlSchemaToBinary compiler;
    compiler.init(xml.RootElement(), 1, 1, 0);
    KaSmartPtr<KaStreamBuf> scheme = compiler.startConvert();
    scheme->rewind();
    return scheme;
}

inline std::string schema(const std::string& classes)
{
    return "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:bsg='urn:halvex:data-schema'>" +
           classes + "</xs:schema>";
}

/// The extended data as the base scheme describes them, for schemes of tests.
inline const char* const kExtendedData =
    "<xs:complexType name='KaExtendedData'><xs:element name='XDataCount' type='xs:short' "
    "bsg:isArrayLength='1'/><bsg:array name='XDataCount'><xs:element name='XDataApplication'"
    " type='KaDbHardPointerId'/><xs:element name='XDataSize' type='xs:int' "
    "bsg:isCondition='1'/><xs:element name='XDataBytes' type='xs:hexBinary' "
    "bsg:countBytes='XDataSize'/></bsg:array></xs:complexType>";

/// An object data stream of class `name` with no extended data, whose values `write` files.
template <class Values>
inline KaSmartPtr<KaStreamBuf> streamWith(const char* name, Values write)
{
    KaHskFiler filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, nullptr);
    const std::string text(name);
    filer.wrInt16(std::int16_t(text.size()));
    filer.wrBytes(text.data(), std::uint32_t(text.size()));
    filer.wrBool(true);
    filer.separateIds(false);
    filer.wrInt16(0);
    filer.separateIds(true);
    write(filer);
    filer.close();
    std::vector<std::uint8_t> bytes(8 + data.size());
    halvex::storeLittle<std::uint64_t>(bytes.data(), filer.splitValue());
    std::copy(data.begin(), data.end(), bytes.begin() + 8);
    return KaMemoryStream::createNew(std::move(bytes));
}

/// A polyline of `count` vertices along a parabola.
inline KaSmartPtr<KaDbPolyline> polylineOf(KaDbDatabase& db, std::size_t count)
{
    auto polyline = kaCreate<KaDbPolyline>();
    for (std::size_t i = 0; i < count; ++i)
        polyline->vertices.push_back({{double(i), double(i * i) / 7}, 0.0, 0.5, 0.25});
    db.addKaDbObject(polyline.get(), db.modelSpaceId());
    return polyline;
}

} // namespace test
