#include "hv/schema/KaHvXmlSchemaToBinary.h"

#include "common/Limits.h"
#include "host/root/KaMemoryStream.h"
#include "hv/module/KaHvTypes.h"
#include "hv/schema/FieldValue.h"
#include "hv/schema/SchemaText.h"
#include "hv/schema/SchemeFormat.h"

#include <tinyxml.h>

using namespace SchemeFormat;

namespace {

constexpr std::size_t kMaxText = 32767;
constexpr std::size_t kProductSearch = 255;
constexpr std::size_t kInitialSize = 2048;
constexpr std::size_t kMaxClasses = 0xFFFF;
// The directory holds the condition-name count, then the element-name table's offset.
constexpr std::uint64_t kNameTableOffsetAt = 8;

std::string attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

bool has(const TiXmlElement* element, const char* name)
{
    return element->Attribute(name) != nullptr;
}

std::uint64_t decimalOf(const TiXmlElement* element, const char* name)
{
    return SchemaText::decimal(attribute(element, name));
}

const TiXmlElement* firstClass(const TiXmlElement* root)
{
    for (auto* child = root ? root->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        if (has(child, "name"))
            return child;
    }
    return nullptr;
}

std::uint16_t versionOf(std::uint64_t value)
{
    if (value > kVersionMask)
        throw KaError(eInvalidInput, L"Schema violation: a class version above 32767");
    return std::uint16_t(value);
}

// Width in bytes of an integer default; 0 for types that are not integers.
unsigned integerWidth(int type)
{
    switch (type) {
    case KaHv::kBool:
    case KaHv::kInt8:
    case KaHv::kUInt8: return 1;
    case KaHv::kInt16:
    case KaHv::kUInt16: return 2;
    case KaHv::kInt32:
    case KaHv::kUInt32: return 4;
    case KaHv::kInt64:
    case KaHv::kHandle:
    case KaHv::kSoftOwnershipId:
    case KaHv::kHardOwnershipId:
    case KaHv::kSoftPointerId:
    case KaHv::kHardPointerId: return 8;
    default: return 0;
    }
}

std::uint8_t fieldFlags(const TiXmlElement* element)
{
    std::uint8_t flags = 0;
    if (has(element, "bsg:isArrayLength") || has(element, "bsg:isCondition"))
        flags |= kCached;
    if (has(element, "bsg:isBreak"))
        flags |= kBreak;
    if (has(element, "bsg:isTableName"))
        flags |= kTableName;
    if (has(element, "bsg:isTableQueue"))
        flags |= kTableQueue;
    if (has(element, "bsg:isTableCache"))
        flags |= kTableCache;
    if (has(element, "bsg:isSum"))
        flags |= kSum;
    return flags;
}

// "false" in any case, or "0": the value takes no part in comparisons.
bool skipCompare(const TiXmlElement* element)
{
    const std::string compare = attribute(element, "compare");
    return SchemaText::equalsNoCase(compare, "false") || compare == "0";
}

bool compareRecursively(const TiXmlElement* element)
{
    const std::string recursive = attribute(element, "compareRecursively");
    return SchemaText::equalsNoCase(recursive, "true") || recursive == "1";
}

bool versioned(const TiXmlElement* element)
{
    return has(element, "bsg:addInVersion") || has(element, "bsg:deletedInVersion");
}

std::int64_t conditionDefault(const std::string& text)
{
    if (text == "true")
        return 1;
    if (text == "false")
        return 0;
    return std::int64_t(SchemaText::decimal(text));
}

} // namespace

template <class T>
void KaHvXmlSchemaToBinary::put(T value)
{
    std::uint8_t bytes[sizeof(T)];
    halvex::storeLittle(bytes, value);
    bytes_.insert(bytes_.end(), bytes, bytes + sizeof bytes);
}

void KaHvXmlSchemaToBinary::patch(std::uint64_t at, std::uint64_t value)
{
    halvex::storeLittle(bytes_.data() + at, value);
}

void KaHvXmlSchemaToBinary::text(const std::string& value)
{
    if (value.size() > kMaxText)
        throw KaError(eInvalidInput, L"Schema violation: a name above 32767 bytes");
    u16(std::uint16_t(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void KaHvXmlSchemaToBinary::writeConditionElementName(const std::string& name)
{
    u16(conditionNames_.getIndex(name, {}));
}

void KaHvXmlSchemaToBinary::writeElementName(const TiXmlElement* element)
{
    u16(elementNames_.getIndex(attribute(element, "name"), className_));
}

void KaHvXmlSchemaToBinary::writeCompareInfo(const TiXmlElement* element)
{
    u8(std::uint8_t((skipCompare(element) ? 0 : kCompared) |
                    (compareRecursively(element) ? kComparedRecursively : 0)));
}

void KaHvXmlSchemaToBinary::init(const TiXmlElement* root, const unsigned short& firstConditionIndex,
                                 const unsigned short& firstElementIndex, unsigned long baseOffset)
{
    elementNames_.setCurrentIndex(firstElementIndex);
    conditionNames_.setCurrentIndex(firstConditionIndex);
    base_ = baseOffset;
    bytes_.clear();
    bytes_.reserve(kInitialSize);
    u64(0);
    root_ = root;
    const TiXmlElement* first = firstClass(root);
    if (!first)
        throw KaError(L"Schema violation: type not found");
    stepToNextClass(first, false);
    initialized_ = true;
}

KaSmartPtr<KaStreamBuf> KaHvXmlSchemaToBinary::startConvert()
{
    if (!initialized_)
        throw KaError(L"Schema violation: type not found");
    convert();
    auto stream = KaMemoryStream::createNew(std::move(bytes_));
    stream->seek(0, KaStreamBuf::kSeekFromEnd);
    return stream;
}

void KaHvXmlSchemaToBinary::stepToNextClass(const TiXmlElement* element, bool up)
{
    if (up)
        return u8(kEndOfClass);
    className_ = attribute(element, "name");
    directory_[className_] = bytes_.size();
    u16(versionOf(decimalOf(element, "bsg:version")));
}

void KaHvXmlSchemaToBinary::convert()
{
    const TiXmlElement* first = firstClass(root_);
    for (const TiXmlElement* cls = first; cls; cls = cls->NextSiblingElement()) {
        if (!has(cls, "name"))
            continue;
        if (cls != first)
            stepToNextClass(cls, false);
        for (auto* child = cls->FirstChildElement(); child; child = child->NextSiblingElement())
            walk(child, 1);
        stepToNextClass(cls, true);
    }
    writeSchemeContent();
}

void KaHvXmlSchemaToBinary::walk(const TiXmlElement* element, int depth)
{
    if (depth > halvex::kMaxNesting)
        throw KaError(eInvalidInput, L"Schema violation: the document nests too deeply");
    const std::string_view tag = element->Value();
    std::uint8_t endKind = 0;
    if (tag == "xs:element") {
        elementProcessing(element);
    } else if (tag == "xs:extension") {
        extensionProcessing(element);
    } else if (tag == "bsg:condition") {
        conditionProcessing(element);
        endKind = kConditionEnd;
    } else if (tag == "bsg:array") {
        arrayProcessing(element);
        endKind = kArrayEnd;
    } else if (tag == "bsg:mark") {
        markProcessing(element);
    }
    for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        walk(child, depth + 1);
    if (endKind)
        closeBlock(endKind);
}

void KaHvXmlSchemaToBinary::elementProcessing(const TiXmlElement* element)
{
    const std::string typeName = attribute(element, "type");
    const int type = KaHv::KaHvTypeFromString(typeName.c_str());
    const bool hasVersion = versioned(element);
    u8(hasVersion ? kVersionedElement : kElement);
    u8(std::uint8_t(type));
    writeCompareInfo(element);
    writeElementName(element);
    switch (type) {
    case KaHv::kSubobject:
        if (hasVersion)
            writeClassVersion(element);
        text(typeName);
        return;
    case KaHv::kTable:
        u8(has(element, "bsg:tableQueue")      ? kTableFromQueue
           : has(element, "bsg:isContextData") ? kTableContextData
                                               : 0);
        return;
    case KaHv::kBytes:
        if (hasVersion)
            writeClassVersion(element);
        hexBinaryProcessing(element);
        return;
    case KaHv::kNoType:
        if (hasVersion)
            writeClassVersion(element);
        return;
    default: break;
    }
    if (hasVersion && writeClassVersion(element))
        writeDefalutValueForSimpleTypes(element, type);
    if (type == KaHv::kDoubleWithDefault) {
        if (!has(element, "bsg:isCondition")) {
            u8(0);
        } else {
            u8(1);
            writeConditionElementName(attribute(element, "bsg:isCondition"));
            if (has(element, "bsg:isX"))
                u8(0);
            else if (has(element, "bsg:isY"))
                u8(1);
            else if (has(element, "bsg:isZ"))
                u8(2);
            else
                throw KaError(L"Not marked axis for DoubleWithDefault");
        }
    }
    const std::uint8_t flags = fieldFlags(element);
    u8(flags);
    if (flags & kCached) {
        writeConditionElementName(attribute(element, "name"));
        u8(has(element, "bsg:isArrayLength") ? 1 : 0);
    }
}

bool KaHvXmlSchemaToBinary::writeClassVersion(const TiXmlElement* element)
{
    const auto deleted = std::uint16_t(versionOf(decimalOf(element, "bsg:deletedInVersion")) | kDeletedBit);
    if (has(element, "bsg:addInVersion")) {
        u16(versionOf(decimalOf(element, "bsg:addInVersion")));
        u16(has(element, "bsg:deletedInVersion") ? deleted : 0);
        return true;
    }
    u16(deleted);
    return false;
}

void KaHvXmlSchemaToBinary::writeDefalutValueForSimpleTypes(const TiXmlElement* element, int type)
{
    const std::string value = attribute(element, "bsg:default");
    if (const unsigned width = integerWidth(type)) {
        const std::uint64_t number = SchemaText::decimal(value);
        for (unsigned i = 0; i < width; ++i)
            u8(std::uint8_t(number >> (8 * i)));
        return;
    }
    if (const unsigned count = doublesOf(KaHv::TypesEnum(type))) {
        std::string_view rest = value;
        for (unsigned i = 0; i < count; ++i) {
            const std::size_t comma = rest.find(',');
            put(SchemaText::real(rest.substr(0, comma)));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return;
    }
    if (type == KaHv::kString)
        return text(value);
    throw KaError(L"Doesn't find type for element with 'bsg:addInVersion'");
}

void KaHvXmlSchemaToBinary::extensionProcessing(const TiXmlElement* element)
{
    u8(kElement);
    u8(KaHv::kSubobject);
    u8(0);
    u16(0);
    text(attribute(element, "base"));
}

void KaHvXmlSchemaToBinary::hexBinaryProcessing(const TiXmlElement* element)
{
    if (has(element, "bsg:countBytes")) {
        const std::string count = attribute(element, "bsg:countBytes");
        u8(kCountMarker);
        const std::size_t star = count.substr(0, kProductSearch).find('*');
        if (star != std::string::npos) {
            u8(kCountProduct);
            writeConditionElementName(count.substr(0, star));
            writeConditionElementName(count.substr(star + 1));
        } else if (const std::uint64_t fixed = SchemaText::decimal(count)) {
            u8(kCountFixed);
            u64(fixed);
        } else {
            u8(kCountNamed);
            writeConditionElementName(count);
        }
    }
    const bool reduce = has(element, "bsg:reduceIn"), increase = has(element, "bsg:increaseIn"),
               limit = has(element, "bsg:limitLen");
    u8(std::uint8_t((reduce ? kReduce : 0) | (increase ? kIncrease : 0) | (limit ? kLimit : 0)));
    if (reduce)
        u64(decimalOf(element, "bsg:reduceIn"));
    if (increase)
        u64(decimalOf(element, "bsg:increaseIn"));
    if (limit)
        u64(decimalOf(element, "bsg:limitLen"));
}

void KaHvXmlSchemaToBinary::conditionProcessing(const TiXmlElement* element)
{
    u8(kConditionBegin);
    writeConditionElementName(attribute(element, "name"));
    const std::string value = attribute(element, "bsg:conditionValue");
    if (has(element, "bsg:isMarkCondition")) {
        const bool owner = has(element, "bsg:isOwner");
        u8(std::uint8_t(kMarkForm | (owner ? kOwnerTest : 0)));
        if (value != "true" && value != "false")
            throw KaError(L"Incorrect markCondition");
        u8(value == "true" ? 1 : 0);
        if (owner)
            text(attribute(element, "bsg:isOwner"));
    } else {
        u8(has(element, "bsg:dwgVersion") ? kDwgVersionTest : 0);
        conditioClassVersionProcessing(element);
        conditionOperatorProcessing(value);
    }
    placeholders_.push_back(bytes_.size());
    u64(0);
}

void KaHvXmlSchemaToBinary::conditionOperatorProcessing(const std::string& value)
{
    auto operand = [](std::string_view text) { return std::int32_t(SchemaText::decimal(text)); };
    auto bound = [](std::string_view text) {
        return std::int32_t(SchemaText::decimal("0" + std::string(text)));
    };
    if (value == "true" || value == "false") {
        u8(value == "true" ? kOpTrue : kOpFalse);
    } else if (!value.empty() && (value[0] == '>' || value[0] == '<')) {
        u8(value[0] == '>' ? kOpGreater : kOpLess);
        const std::string_view rest = std::string_view(value).substr(1);
        const std::size_t second = rest.find_first_of("<>");
        i32(bound(rest.substr(0, second)));
        u8(second == std::string_view::npos ? 0 : 1);
        if (second != std::string_view::npos)
            i32(bound(rest.substr(second + 1)));
    } else if (value.starts_with("!*")) {
        u8(kOpNoBit);
        i32(operand(std::string_view(value).substr(2)));
    } else if (value.starts_with("!")) {
        u8(kOpNotEqual);
        i32(operand(std::string_view(value).substr(1)));
    } else if (value.starts_with("*")) {
        u8(kOpAnyBit);
        i32(operand(std::string_view(value).substr(1)));
    } else {
        u8(kOpEqual);
        i32(operand(value));
    }
}

void KaHvXmlSchemaToBinary::arrayProcessing(const TiXmlElement* element)
{
    u8(kArrayBegin);
    const std::string name = attribute(element, "name");
    if (name == "*")
        u16(0);
    else
        writeConditionElementName(name);
    if (has(element, "bsg:breakValue")) {
        u8(kCountBreak);
        u64(decimalOf(element, "bsg:breakValue"));
    } else if (has(element, "bsg:isSum")) {
        u8(kCountSum);
    } else if (has(element, "bsg:increaseOn")) {
        u8(kCountPlus);
        i32(std::int32_t(decimalOf(element, "bsg:increaseOn")));
    } else if (has(element, "bsg:decreaseOn")) {
        u8(kCountMinus);
        i32(std::int32_t(decimalOf(element, "bsg:decreaseOn")));
    }
    u8(kCountPlain);
    arrayClassVersionProcessing(element);
    placeholders_.push_back(bytes_.size());
    u64(0);
}

void KaHvXmlSchemaToBinary::conditioClassVersionProcessing(const TiXmlElement* element)
{
    u8(versioned(element) ? 1 : 0);
    if (versioned(element) && writeClassVersion(element))
        put(conditionDefault(attribute(element, "bsg:default")));
}

// An array that ends at a break value carries no default count.
void KaHvXmlSchemaToBinary::arrayClassVersionProcessing(const TiXmlElement* element)
{
    u8(versioned(element) ? 1 : 0);
    if (versioned(element) && writeClassVersion(element) && !has(element, "bsg:breakValue"))
        u64(decimalOf(element, "bsg:default"));
}

void KaHvXmlSchemaToBinary::markProcessing(const TiXmlElement* element)
{
    u8(kMark);
    writeConditionElementName(attribute(element, "name"));
    u8(attribute(element, "bsg:setCondition") == "true" ? 1 : 0);
    u8(has(element, "bsg:override") ? 1 : 0);
}

void KaHvXmlSchemaToBinary::closeBlock(std::uint8_t endKind)
{
    u8(endKind);
    patch(placeholders_.back(), bytes_.size() + base_);
    placeholders_.pop_back();
}

void KaHvXmlSchemaToBinary::writeSchemeContent()
{
    if (directory_.size() > kMaxClasses)
        throw KaError(eInvalidInput, L"Schema violation: more than 65535 classes");
    const std::uint64_t directory = bytes_.size();
    patch(0, directory);
    u64(conditionNames_.getCurrentIndex());
    u64(conditionNames_.getCurrentIndex());
    u16(std::uint16_t(directory_.size()));
    for (const auto& [name, offset] : directory_) {
        text(name);
        u64(offset);
    }
    patch(directory + kNameTableOffsetAt, bytes_.size());
    u16(elementNames_.getCurrentIndex());
    elementNames_.forEach([this](std::uint16_t, const std::string& name) { text(name); });
}
