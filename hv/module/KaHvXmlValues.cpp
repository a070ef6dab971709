/*
 * Carries typed values between a filer's callers and XML text, one schema item at a time. Apart
 * from the two subobject methods, which hand over to the walker, each method here first steps the
 * walk to the next schema item with its own type code, directly or through `readInteger`, `readId`
 * or `writeId`, and only then touches the XML. Calls must therefore come in schema order, and a
 * reader must ask for the same types as the writer gave. The position, the state of a running
 * array and the queue of owned ids are shared with the walker.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaCharMapper.h"
#include "hv/module/KaHvXmlFiler.h"
#include "hv/module/XmlText.h"

#include <tinyxml.h>

#include <cstring>

using namespace KaHv;

namespace {

[[noreturn]] void fail(const std::string& message)
{
    throw KaError(KaString(message));
}

} // namespace

std::int64_t KaHvXmlFiler::readInteger(TypesEnum type)
{
    // The step comes before the text is read: `readText` takes no argument, so what it gives
    // depends on where the walk stands.
    stepToNextSchemaItem(type);
    return parseInteger(readText());
}

bool KaHvXmlFiler::rdBool()
{
    stepToNextSchemaItem(kBool);
    return readText() == "true";
}

KaString KaHvXmlFiler::rdString()
{
    stepToNextSchemaItem(kString);
    return KaString(readText());
}

std::int8_t KaHvXmlFiler::rdInt8()
{
    return std::int8_t(readInteger(kInt8));
}

std::uint8_t KaHvXmlFiler::rdUInt8()
{
    return std::uint8_t(readInteger(kUInt8));
}

std::int16_t KaHvXmlFiler::rdInt16()
{
    return std::int16_t(readInteger(kInt16));
}

std::int32_t KaHvXmlFiler::rdInt32()
{
    stepToNextSchemaItem(kInt32);
    // Whether this integer is a plain value or the length of an array is asked only after the step
    // has reached its item.
    if (!arrayLengthPending)
        return std::int32_t(parseInteger(readText()));
    // The count of an array is the number of its items, which follow as elements of the array's name.
    const char* name = itemName();
    std::int32_t count = 0;
    // Counting starts at the next element in document order and ends at the first sibling with
    // another name. For the siblings Item, Item, Item, Flag, Item the count is 3, as the last Item
    // stands behind Flag. If no element follows, or the first has another name, the array is empty
    // and the count is 0.
    for (TiXmlElement* item = advanceInDocumentOrder(dataCursor);
         item && std::strcmp(item->Value(), name) == 0; item = item->NextSiblingElement())
        ++count;
    // The walker and the caller get the same count, so that the walk expects as many items as the
    // caller goes on to read.
    arrayRemaining = count;
    return count;
}

std::int64_t KaHvXmlFiler::rdInt64()
{
    return readInteger(kInt64);
}

double KaHvXmlFiler::rdDouble()
{
    stepToNextSchemaItem(kDouble);
    return parseDouble(readText());
}

KaDbHandle KaHvXmlFiler::rdDbHandle()
{
    stepToNextSchemaItem(kHandle);
    return KaDbHandle(std::string_view(readText()));
}

KaDbObjectId KaHvXmlFiler::readId(TypesEnum type)
{
    stepToNextSchemaItem(type);
    const KaDbHandle handle{std::string_view(readText())};
    // A null handle, or a filer without a database, gives the null id and no error. The schema
    // item has been taken by then, so the next read still finds its own item.
    if (handle.isNull() || !targetDatabase)
        return KaDbObjectId::kNull;
    return targetDatabase->getKaDbObjectId(handle, true);
}

KaDbObjectId KaHvXmlFiler::rdSoftOwnershipId()
{
    return readId(kSoftOwnershipId);
}

KaDbObjectId KaHvXmlFiler::rdHardOwnershipId()
{
    return readId(kHardOwnershipId);
}

KaDbObjectId KaHvXmlFiler::rdHardPointerId()
{
    return readId(kHardPointerId);
}

KaDbObjectId KaHvXmlFiler::rdSoftPointerId()
{
    return readId(kSoftPointerId);
}

KaGePoint2d KaHvXmlFiler::rdPoint2d()
{
    stepToNextSchemaItem(kPoint2d);
    const double x = readCoordinate();
    return {x, readCoordinate()};
}

KaGePoint3d KaHvXmlFiler::rdPoint3d()
{
    stepToNextSchemaItem(kPoint3d);
    // The order of the calls is the order of the coordinates: the declaration initialises `x`
    // before `y`, and the return statement reads the third one last.
    const double x = readCoordinate(), y = readCoordinate();
    return {x, y, readCoordinate()};
}

KaGeVector2d KaHvXmlFiler::rdVector2d()
{
    stepToNextSchemaItem(kVector2d);
    const double x = readCoordinate();
    return {x, readCoordinate()};
}

KaGeVector3d KaHvXmlFiler::rdVector3d()
{
    stepToNextSchemaItem(kVector3d);
    const double x = readCoordinate(), y = readCoordinate();
    return {x, y, readCoordinate()};
}

KaGeScale3d KaHvXmlFiler::rdScale3d()
{
    stepToNextSchemaItem(kScale3d);
    const double x = readCoordinate(), y = readCoordinate();
    return {x, y, readCoordinate()};
}

void KaHvXmlFiler::wrBool(bool value)
{
    stepToNextSchemaItem(kBool);
    // `rdBool` compares with this same lower-case "true", so the spelling must change on both
    // sides or on neither.
    writeScalar(value ? "true" : "false");
}

void KaHvXmlFiler::wrString(const KaString& value)
{
    stepToNextSchemaItem(kString);
    writeScalar(KaCharMapper::unicodeToUtf8(value));
}

void KaHvXmlFiler::wrBytes(const void*, std::uint32_t)
{
    stepToNextSchemaItem(kBytes);
}

void KaHvXmlFiler::wrInt8(std::int8_t value)
{
    stepToNextSchemaItem(kInt8);
    writeScalar(std::to_string(value));
}

void KaHvXmlFiler::wrUInt8(std::uint8_t value)
{
    stepToNextSchemaItem(kUInt8);
    writeScalar(std::to_string(unsigned(value)));
}

void KaHvXmlFiler::wrInt16(std::int16_t value)
{
    stepToNextSchemaItem(kInt16);
    writeScalar(std::to_string(value));
}

void KaHvXmlFiler::wrInt32(std::int32_t value)
{
    stepToNextSchemaItem(kInt32);
    // The length of an array gets no element of its own, because `rdInt32` finds it again by
    // counting the items. A value of 3 writes nothing here and sets `arrayRemaining` to 3; 0 is
    // accepted as an empty array.
    if (!arrayLengthPending)
        return writeScalar(std::to_string(value));
    if (value < 0)
        fail("Schema violation: negative array size");
    arrayRemaining = value;
}

void KaHvXmlFiler::wrInt64(std::int64_t value)
{
    stepToNextSchemaItem(kInt64);
    writeScalar(std::to_string(value));
}

void KaHvXmlFiler::wrDouble(double value)
{
    stepToNextSchemaItem(kDouble);
    writeScalar(doubleText(value));
}

void KaHvXmlFiler::wrDbHandle(const KaDbHandle& value)
{
    stepToNextSchemaItem(kHandle);
    writeScalar(value.ascii().toUtf8());
}

void KaHvXmlFiler::writeId(TypesEnum type, const KaDbObjectId& id)
{
    stepToNextSchemaItem(type);
    writeScalar(id.handle().ascii().toUtf8());
    // Ownership references are queued so that `walkOwnership` visits the objects behind them;
    // pointer references are written as handles and not followed. The id is queued without a test,
    // since the walk itself skips ids that are not valid.
    if (type == kSoftOwnershipId || type == kHardOwnershipId)
        ownedQueue.push(id);
}

void KaHvXmlFiler::wrSoftOwnershipId(const KaDbObjectId& id)
{
    writeId(kSoftOwnershipId, id);
}

void KaHvXmlFiler::wrHardOwnershipId(const KaDbObjectId& id)
{
    writeId(kHardOwnershipId, id);
}

void KaHvXmlFiler::wrSoftPointerId(const KaDbObjectId& id)
{
    writeId(kSoftPointerId, id);
}

void KaHvXmlFiler::wrHardPointerId(const KaDbObjectId& id)
{
    writeId(kHardPointerId, id);
}

void KaHvXmlFiler::wrPoint2d(const KaGePoint2d& value)
{
    stepToNextSchemaItem(kPoint2d);
    writeCompound({{"X", value.x}, {"Y", value.y}});
}

void KaHvXmlFiler::wrPoint3d(const KaGePoint3d& value)
{
    stepToNextSchemaItem(kPoint3d);
    writeCompound({{"X", value.x}, {"Y", value.y}, {"Z", value.z}});
}

void KaHvXmlFiler::wrVector2d(const KaGeVector2d& value)
{
    stepToNextSchemaItem(kVector2d);
    writeCompound({{"X", value.x}, {"Y", value.y}});
}

void KaHvXmlFiler::wrVector3d(const KaGeVector3d& value)
{
    stepToNextSchemaItem(kVector3d);
    writeCompound({{"X", value.x}, {"Y", value.y}, {"Z", value.z}});
}

void KaHvXmlFiler::wrScale3d(const KaGeScale3d& value)
{
    stepToNextSchemaItem(kScale3d);
    // Scale factors are named SX, SY and SZ, where points and vectors use X, Y and Z.
    writeCompound({{"SX", value.sx}, {"SY", value.sy}, {"SZ", value.sz}});
}

void KaHvXmlFiler::wrDateTime(KaTimeStamp value)
{
    stepToNextSchemaItem(kDateTime);
    writeScalar(dateText(value));
}

void KaHvXmlFiler::rdDateTime(KaTimeStamp& value)
{
    stepToNextSchemaItem(kDateTime);
    // Text that is no date leaves the time stamp as it was.
    parseDate(readText(), value);
}

void KaHvXmlFiler::wrSubobject(std::int32_t, const char* typeName)
{
    // The index has no part in the writing; only the type name is passed on.
    writeSubobject(typeName);
}

const char* KaHvXmlFiler::rdSubobject(std::int32_t& index)
{
    return readSubobject(index);
}
