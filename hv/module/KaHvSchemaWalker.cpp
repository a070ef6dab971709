#include "hv/module/KaHvSchemaWalker.h"

#include "common/Limits.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/root/NumberText.h"
#include "hv/module/XmlText.h"

#include "host/root/KaCharMapper.h"

#include <tinyxml.h>

#include <charconv>
#include <cstring>

using namespace KaHv;

namespace {

// A walk from one value to the next passes each schema element a few times, save in schemas made to
// stretch it.
constexpr std::size_t kMovesPerSchemaElement = 8;
constexpr std::size_t kMovesAtLeast = 4096;

[[noreturn]] void fail(const std::string& message)
{
    throw KaError(KaString(message));
}

bool is(const TiXmlNode* node, const char* tag)
{
    return node && std::strcmp(node->Value(), tag) == 0;
}

TiXmlElement* parentElement(TiXmlNode* node)
{
    return node && node->Parent() ? node->Parent()->ToElement() : nullptr;
}

const TiXmlElement* parentElement(const TiXmlNode* node)
{
    return node && node->Parent() ? node->Parent()->ToElement() : nullptr;
}

TiXmlElement* lastChildElement(TiXmlElement* element)
{
    TiXmlElement* last = nullptr;
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        last = child;
    return last;
}

bool inRestriction(const TiXmlElement* element)
{
    return is(element, "xs:restriction") || is(parentElement(element), "xs:restriction");
}

const char* nameOf(const TiXmlElement* item)
{
    const char* name = item ? item->Attribute("name") : nullptr;
    if (!name)
        fail("Schema violation: property not found");
    return name;
}

bool isRestrictionItem(const TiXmlElement* item)
{
    auto is = [](const TiXmlNode* node) { return node && std::strcmp(node->Value(), "xs:restriction") == 0; };
    return is(item) || (item->Parent() && is(item->Parent()));
}

// The alternatives of a choice: its first element child and the elements after it.
TiXmlElement* findAlternative(TiXmlElement* choice, const char* attribute, const char* wanted,
                              std::int32_t* index)
{
    for (TiXmlElement* alternative = choice->FirstChildElement("xs:element"); alternative;
         alternative = alternative->NextSiblingElement()) {
        const char* value = alternative->Attribute(attribute);
        if (value && wanted && std::strcmp(value, wanted) == 0)
            return alternative;
        if (index)
            ++*index;
    }
    return nullptr;
}

} // namespace

TiXmlElement* advanceInDocumentOrder(TiXmlElement* element)
{
    for (bool returning = false; element;) {
        if (!returning && element->FirstChildElement())
            return element->FirstChildElement();
        if (element->NextSiblingElement())
            return element->NextSiblingElement();
        element = parentElement(element);
        returning = true;
    }
    return nullptr;
}

void KaHvSchemaWalker::indexSchema() const
{
    if (indexedRoot_ == schemaRoot)
        return;
    definitions_.clear();
    schemaElements_ = 0;
    if (schemaRoot) {
        for (TiXmlElement* child = schemaRoot->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (const char* own = child->Attribute("name"))
                definitions_.emplace(own, child);
        }
        for (const TiXmlElement* element = schemaRoot; element; element = nextInSchema(element))
            ++schemaElements_;
    }
    indexedRoot_ = schemaRoot;
}

const TiXmlElement* KaHvSchemaWalker::nextInSchema(const TiXmlElement* element) const
{
    if (const TiXmlElement* child = element->FirstChildElement())
        return child;
    for (; element && element != schemaRoot; element = parentElement(element)) {
        if (const TiXmlElement* sibling = element->NextSiblingElement())
            return sibling;
    }
    return nullptr;
}

TiXmlElement* KaHvSchemaWalker::findDefinition(const char* name) const
{
    if (!schemaRoot || !name)
        return nullptr;
    indexSchema();
    const auto found = definitions_.find(name);
    return found == definitions_.end() ? nullptr : found->second;
}

std::size_t KaHvSchemaWalker::stepBudget() const
{
    indexSchema();
    return kMovesPerSchemaElement * schemaElements_ + kMovesAtLeast;
}

void KaHvSchemaWalker::renewStepBudget()
{
    movesLeft_ = stepBudget();
}

void KaHvSchemaWalker::advanceData()
{
    advancedFrom_ = dataCursor;
    dataCursor = advanceInDocumentOrder(dataCursor);
}

void KaHvSchemaWalker::resetWalk()
{
    schemaStack.clear();
    arrayLengthPending = false;
    arrayRemaining = 0;
}

void KaHvSchemaWalker::push(TiXmlElement* element)
{
    // Each named type entered is a frame, so this also bounds the walk of a type that contains itself.
    if (schemaStack.size() >= std::size_t(halvex::kMaxNesting))
        fail("Schema violation: types nested too deeply");
    schemaStack.push_back({element, arrayRemaining});
    arrayRemaining = 0;
}

void KaHvSchemaWalker::stepToNextSchemaItem(TypesEnum type)
{
    if (!writing)
        advanceData();
    bool returning = false;
    Next next = Next::Move;
    // A schema of types that hold no value could make the walk to the next value as long as it likes.
    renewStepBudget();
    for (;; --movesLeft_) {
        if (movesLeft_ == 0)
            fail("Schema violation: the walk to the next value is too long");
        if (next == Next::Move) {
            if (!schemaCursor)
                fail("Schema violation: property not found");
            next = Next::Examine;
            if (arrayLengthPending || arrayRemaining != 0)
                continue;
            if (TiXmlElement* child = returning ? nullptr : schemaCursor->FirstChildElement()) {
                schemaCursor = child, returning = false;
            } else if (TiXmlElement* sibling = schemaCursor->NextSiblingElement()) {
                schemaCursor = sibling, returning = false;
            } else {
                TiXmlElement* parent = parentElement(schemaCursor);
                if (parent && parentElement(parent) == schemaRoot && parent != schemaRoot) {
                    next = Next::Leave;
                } else {
                    schemaCursor = parent, returning = true;
                    if (!parent)
                        fail("Schema violation: property not found");
                }
            }
        } else if (next == Next::Examine) {
            next = examine(type, returning);
        } else if (next == Next::Done) {
            return;
        } else if (next == Next::Leave) {
            next = leave(returning);
        } else if (next == Next::Found) {
            // The count of an array has no element of its own: reading goes back to where the last
            // step came from, so that the next one reaches the array's first item.
            if (!writing && arrayLengthPending) {
                dataCursor = advancedFrom_;
                return;
            }
            next = Next::Check;
        } else {
            if (writing || inRestriction(schemaCursor) || check())
                return;
            fail("Schema violation: wrong property name");
        }
    }
}

bool KaHvSchemaWalker::check() const
{
    const char* name = schemaCursor->Attribute("name");
    return dataCursor && name && std::strcmp(dataCursor->Value(), name) == 0;
}

KaHvSchemaWalker::Next KaHvSchemaWalker::examine(TypesEnum type, bool& returning)
{
    if (is(schemaCursor, "xs:choice"))
        return examineChoice(type, returning);
    if (is(schemaCursor, "xs:element"))
        return examineElement(type, returning);
    if (is(schemaCursor, "xs:restriction"))
        return examineRestriction(type, returning);
    if (const std::optional<Next> more = examineMore(type, returning))
        return *more;
    if (is(schemaCursor, "xs:extension"))
        return examineExtension(returning);
    return Next::Move;
}

KaHvSchemaWalker::Next KaHvSchemaWalker::examineChoice(TypesEnum type, bool returning)
{
    if (returning)
        return Next::Move;
    if (type == kSubobject)
        return Next::Done;
    fail("Schema violation: unexpected type");
}

KaHvSchemaWalker::Next KaHvSchemaWalker::examineElement(TypesEnum type, bool& returning)
{
    if (arrayLengthPending || arrayRemaining != 0) {
        arrayLengthPending = false;
        if (arrayRemaining == 0)
            return Next::Move;
        --arrayRemaining;
        // An item may hold no value, so the walk may pass as many items as the count: each item
        // gets the moves of a whole walk.
        renewStepBudget();
    } else if (const char* occurs = schemaCursor->Attribute("maxOccurs");
               occurs && std::strcmp(occurs, "unbounded") == 0) {
        arrayLengthPending = true;
        if (type == kInt32)
            return Next::Found;
        fail("Schema violation: unexpected type for array size");
    }
    const char* typeName = schemaCursor->Attribute("type");
    const TypesEnum declared = KaHvTypeFromString(typeName);
    if (declared != kSubobject) {
        if (declared == type)
            return Next::Found;
        fail("Schema violation: unexpected type");
    }
    push(schemaCursor);
    if (writing) {
        const char* name = schemaCursor->Attribute("name");
        auto* element = new TiXmlElement(name ? name : "");
        dataCursor->LinkEndChild(element);
        dataCursor = element;
    }
    returning = false;
    return enterNamedType(typeName);
}

KaHvSchemaWalker::Next KaHvSchemaWalker::examineRestriction(TypesEnum type, bool returning)
{
    if (returning)
        return Next::Move;
    const TypesEnum base = KaHvTypeFromString(schemaCursor->Attribute("base"));
    if (base == kSubobject)
        return Next::Move;
    if (base != type)
        fail("Schema violation: unexpected type");
    if (TiXmlElement* facet = lastChildElement(schemaCursor))
        schemaCursor = facet;
    return Next::Found;
}

KaHvSchemaWalker::Next KaHvSchemaWalker::examineExtension(bool returning)
{
    if (returning)
        return Next::Move;
    push(schemaCursor);
    const char* base = schemaCursor->Attribute("base");
    if (KaHvTypeFromString(base) != kSubobject)
        return Next::Move;
    TiXmlElement* definition = findDefinition(base);
    if (!definition) {
        schemaCursor = nullptr;
        fail(std::string("Schema violation: type not found: ") + base);
    }
    schemaCursor = definition;
    return Next::Move;
}

KaHvSchemaWalker::Next KaHvSchemaWalker::enterNamedType(const char* typeName)
{
    TiXmlElement* definition = findDefinition(typeName);
    if (!definition) {
        schemaCursor = nullptr;
        fail(std::string("Schema violation: type not found: ") + (typeName ? typeName : ""));
    }
    schemaCursor = definition;
    TiXmlElement* first = definition->FirstChildElement();
    if (!writing && first && !is(first, "xs:restriction"))
        advanceData();
    return Next::Move;
}

KaHvSchemaWalker::Next KaHvSchemaWalker::leave(bool& returning)
{
    for (;;) {
        if (schemaStack.empty())
            fail("Schema violation: data request past the end of the schema");
        const SchemaStackFrame frame = schemaStack.back();
        schemaStack.pop_back();
        schemaCursor = frame.element;
        arrayRemaining = frame.savedRemaining;
        if (is(schemaCursor, "xs:choice") || is(schemaCursor, "xs:element")) {
            if (is(schemaCursor, "xs:choice")) {
                if (TiXmlElement* last = lastChildElement(schemaCursor))
                    schemaCursor = last;
            }
            returning = true;
            if (writing && dataCursor)
                dataCursor = parentElement(dataCursor);
            return Next::Move;
        }
        // An extension: its base is done; go on with what the extension adds.
        TiXmlElement* position = schemaCursor->FirstChildElement();
        returning = false;
        if (!position)
            position = schemaCursor->NextSiblingElement();
        if (!position)
            position = parentElement(schemaCursor), returning = true;
        if (!position)
            fail("Schema violation: property not found");
        if (parentElement(position) == schemaRoot)
            continue;
        schemaCursor = position;
        return Next::Examine;
    }
}

void KaHvSchemaWalker::writeScalar(const std::string& text)
{
    auto* node = new TiXmlText(text.c_str());
    if (isRestrictionItem(schemaCursor)) {
        dataCursor->LinkEndChild(node);
        return;
    }
    auto* element = new TiXmlElement(nameOf(schemaCursor));
    element->LinkEndChild(node);
    dataCursor->LinkEndChild(element);
}

void KaHvSchemaWalker::writeCompound(std::initializer_list<std::pair<const char*, double>> coordinates)
{
    auto* element = new TiXmlElement(nameOf(schemaCursor));
    for (const auto& [name, value] : coordinates) {
        auto* child = new TiXmlElement(name);
        child->LinkEndChild(new TiXmlText(doubleText(value).c_str()));
        element->LinkEndChild(child);
    }
    dataCursor->LinkEndChild(element);
}

std::string KaHvSchemaWalker::readText() const
{
    const char* text = dataCursor ? dataCursor->GetText() : nullptr;
    return text ? text : "";
}

double KaHvSchemaWalker::readCoordinate()
{
    dataCursor = advanceInDocumentOrder(dataCursor);
    return parseDouble(readText());
}

void KaHvSchemaWalker::enterChoice(TiXmlElement* choice, const char* typeName, const char* missingMessage,
                                   const char* missingName)
{
    TiXmlElement* definition = findDefinition(typeName);
    if (!definition)
        fail(std::string(missingMessage) + (missingName ? missingName : ""));
    if (!definition->FirstChildElement()) {
        schemaCursor = lastChildElement(choice);
        return;
    }
    push(choice);
    schemaCursor = definition->FirstChildElement();
}

void KaHvSchemaWalker::writeSubobject(const char* typeName)
{
    stepToNextSchemaItem(kSubobject);
    TiXmlElement* choice = schemaCursor;
    TiXmlElement* alternative = findAlternative(choice, "type", typeName, nullptr);
    if (!alternative)
        fail(std::string("Schema violation: unexpected type ") + (typeName ? typeName : ""));
    if (!findDefinition(typeName))
        fail(std::string("Schema violation: type not found: ") + typeName);
    auto* element = new TiXmlElement(nameOf(alternative));
    dataCursor->LinkEndChild(element);
    const bool empty = !findDefinition(typeName)->FirstChildElement();
    enterChoice(choice, typeName, "Schema violation: type not found: ", typeName);
    if (!empty)
        dataCursor = element;
}

const char* KaHvSchemaWalker::readSubobject(std::int32_t& index)
{
    stepToNextSchemaItem(kSubobject);
    TiXmlElement* choice = schemaCursor;
    index = 0;
    const char* tag = dataCursor ? dataCursor->Value() : nullptr;
    TiXmlElement* alternative = findAlternative(choice, "name", tag, &index);
    if (!alternative)
        return nullptr;
    enterChoice(choice, alternative->Attribute("type"), "Schema violation: type not found for: ", tag);
    return tag;
}

const char* KaHvSchemaWalker::itemName() const
{
    return nameOf(schemaCursor);
}
