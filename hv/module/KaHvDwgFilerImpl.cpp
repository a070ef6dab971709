#include "hv/module/KaHvDwgFiler.h"
#include "hv/module/XmlText.h"

#include <tinyxml.h>

#include <cstring>
#include <limits>

namespace {

bool is(const TiXmlElement* element, const char* tag)
{
    return element && std::strcmp(element->Value(), tag) == 0;
}

// "true" holds for 1, "false" for 0, "!0" for any positive value, a number for itself.
bool holds(std::string_view wanted, std::int32_t value)
{
    if (wanted == "true")
        return value == 1;
    if (wanted == "false")
        return value == 0;
    if (wanted == "!0")
        return value > 0;
    return value == KaHv::parseInteger(wanted);
}

} // namespace

void KaHvDwgFilerImpl::reportError(const std::string& message)
{
    throw KaError(KaString(message));
}

void KaHvDwgFilerImpl::remember(std::int32_t value)
{
    if (!schemaCursor)
        return;
    const char* name = schemaCursor->Attribute("name");
    if (name && (schemaCursor->Attribute("bsg:isArrayLength") || schemaCursor->Attribute("bsg:isCondition")))
        conditions[name] = value;
}

// Of the further vocabulary only these two tags steer the walk; a "bsg:mark" is a plain container.
std::optional<KaHvSchemaWalker::Next> KaHvDwgFilerImpl::examineMore(KaHv::TypesEnum, bool& returning)
{
    if (is(schemaCursor, "bsg:condition"))
        return examineCondition(returning);
    if (is(schemaCursor, "bsg:array"))
        return examineArray(returning);
    return std::nullopt;
}

KaHvSchemaWalker::Next KaHvDwgFilerImpl::examineCondition(bool& returning)
{
    if (returning)
        return Next::Move;
    const char* name = schemaCursor->Attribute("name");
    if (!name)
        reportError("Schema violation: no condition name");
    const char* wanted = schemaCursor->Attribute("bsg:conditionValue");
    if (!wanted)
        reportError("Schema violation: no condition value");
    const auto found = conditions.find(name);
    if (found == conditions.end())
        reportError(std::string("Schema violation: condition value \"") + name + "\" not found");
    returning = !holds(wanted, found->second);
    return Next::Move;
}

KaHvSchemaWalker::Next KaHvDwgFilerImpl::examineArray(bool& returning)
{
    const char* name = schemaCursor->Attribute("name");
    std::int32_t& count = conditions[name ? name : ""];
    // Arriving, any length but 0 enters the group once; coming back, only what is left above 0 does.
    const bool again = returning ? count > 0 : count != 0;
    if (again && count != std::numeric_limits<std::int32_t>::min())
        --count;
    if (again)
        renewStepBudget();
    returning = !again;
    return Next::Move;
}
