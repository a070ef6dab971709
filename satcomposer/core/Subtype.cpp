/*
 * Reads and writes subtypes as braced frames, either in full or as a reference to a number.
 * Reading and writing both take an object's number from its File before they handle its data, so
 * an enclosing subtype is numbered ahead of those nested in it and both sides count alike. A
 * number that is already set makes the writer emit a reference, so an object that was read or
 * saved is written in full again once its index is reset.
 */
#include "satcomposer/core/Subtype.h"

#include "common/Limits.h"
#include "common/ScopeGuard.h"
#include "satcomposer/core/File.h"

namespace ACIS {

namespace {

constexpr std::int64_t kSubtypeVersion = 21200;
constexpr std::int64_t kSubtypeFlag = 21500;
const AUXEntityName kReference{"ref"};

} // namespace

SUBTYPE_OBJECT::SUBTYPE_OBJECT(File* file) : BASE_OBJECT(file)
{
    // The derived part does not exist yet, so the File can keep the pointer here but cannot reach
    // the derived overrides through it.
    if (file)
        file->SubRegister(this);
}

SUBTYPE_OBJECT::~SUBTYPE_OBJECT()
{
    if (File* file = GetFile())
        file->SubUnregister(this);
}

SUBTYPE_OBJECT* SUBTYPE_OBJECT::CreateFromStream(File* file, AUXStreamIn& in)
{
    // Subtypes nest inside subtypes; the stream counts how deep.
    const halvex::ScopedValue deeper(in.subtypeNesting, in.subtypeNesting + 1);
    if (in.subtypeNesting > halvex::kMaxNesting)
        throwError(eInvalidData);

    AUXBeginSubType open;
    AUXEntityName name;
    in >> open >> name;
    if (Ka_stricmpA(name.text, kReference.text) == 0) {
        std::int64_t number = -1;
        AUXEndSubType close;
        in >> number >> close;
        return file->GetSubByIndex(number);
    }
    SUBTYPE_OBJECT* object = nullptr;
    if (SubtypeCreator create = findSubtype(name.text)) {
        object = create(file, name);
    } else {
        if (SCAuditInfo* sink = file->getAuditInfo()) {
            sink->errorsFound(1);
            sink->printError(L"Unknown SubEntity", KaString(name.text), {}, {});
            sink->errorsFixed(1);
        }
        object = new SubUnknown(file, name.text);
    }
    // This comes before Import because the data may hold nested subtypes, which take later
    // numbers, or a reference back to this object.
    object->number_ = file->numberSubtype(object);
    if (in.version() >= kSubtypeVersion)
        object->ImportVersion(in);
    else
        object->setVersionToDefault();
    object->Import(in);
    if (in.version() >= kSubtypeFlag)
        object->ImportFlag(in);
    AUXEndSubType close;
    in >> close;
    return object;
}

void SUBTYPE_OBJECT::SaveToStream(const SUBTYPE_OBJECT* object, AUXStreamOut& out)
{
    if (!object)
        throwError(eInternalError);
    const halvex::ScopedValue deeper(out.subtypeNesting, out.subtypeNesting + 1);
    if (out.subtypeNesting > halvex::kMaxNesting)
        throwError(eInvalidData);

    out << AUXBeginSubType{};
    if (object->number_ != -1) {
        out << kReference << object->number_;
    } else {
        out << AUXEntityName{object->GetName(static_cast<long>(out.version()))};
        // Numbered before Export: if the object's own data leads back to it, the inner call writes
        // a reference instead of expanding it again.
        object->number_ = object->GetFile()->numberSubtype(object);
        object->ExportVersion(out);
        object->Export(out);
        if (out.version() >= kSubtypeFlag)
            object->ExportFlag(out);
    }
    out << AUXEndSubType{};
}

} // namespace ACIS
