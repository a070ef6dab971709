/*
 * Reads, links and writes the records of a model: CreateFromStream picks a class by record name
 * and imports its fields, and SaveToStream writes name, fields and unknown part back in the same
 * order. References are read as record numbers, so ResolvePointers has to run before an attribute
 * chain can be followed. That chain is doubly linked with its head in the owner, and AddAttrib and
 * DelAttrib keep next, previous and owner in step. What a class does not know of its record stays
 * in the unknown part.
 */
#include "satcomposer/core/Entity.h"

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Layout.h"
#include "satcomposer/core/UnknownPart.h"

#include "common/Limits.h"

#include <algorithm>
#include <cctype>

namespace ACIS {

ENTITY::ENTITY(File* file) : BASE_OBJECT(file)
{
    index_ = file->Register(this);
}

ENTITY::~ENTITY() = default;

// Import and Export run the same layout template, so a field added there is read and written at
// the same place.
AUXStreamIn& ENTITY::Import(AUXStreamIn& in)
{
    InArchive archive(in);
    layout(archive, *this);
    return in;
}

AUXStreamOut& ENTITY::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

void ENTITY::ChangeOwner(File* file)
{
    BASE_OBJECT::ChangeOwner(file);
    if (unknownPart_)
        unknownPart_->ChangeOwner(file);
}

void ENTITY::ResolvePointers(bool explode)
{
    attrib_.ResolvePointer(GetFile(), explode);
    if (unknownPart_)
        unknownPart_->ResolvePointers(explode);
}

bool ENTITY::keptTokensReadBackAsText(std::int64_t version) const
{
    return !unknownPart_ || unknownPart_->tokens().readsBackAsText(version);
}

void ENTITY::setUnknownPart(std::unique_ptr<UnknownPart> part)
{
    unknownPart_ = std::move(part);
}

Attrib* ENTITY::GetAttrib() const
{
    return attrib_.get<Attrib>();
}

void ENTITY::AddAttrib(Attrib* attribute)
{
    if (!attribute || !attribute->next_.isNull() || !attribute->previous_.isNull() ||
        !attribute->owner_.isNull())
        throwError(eInvalidParameter);
    Attrib* last = GetAttrib();
    if (!last) {
        attrib_.set(attribute);
    } else {
        // A chain read from a file may loop; it cannot be longer than the model.
        for (std::size_t steps = GetFile()->size(); last->next() && steps > 0; --steps)
            last = last->next();
        // A next link still present means the steps ran out: in a table of 5 records a proper
        // chain ends after at most 4 moves, so this one loops and has no end to append to.
        if (last->next())
            throwError(eInternalError);
        last->next_.set(attribute);
        attribute->previous_.set(last);
    }
    // Set only after the walk, so a throw above leaves the attribute unlinked.
    attribute->owner_.set(this);
}

void ENTITY::DelAttrib(Attrib* attribute)
{
    delAttrib(attribute, 0);
}

// The argument itself is only detached; the attributes it carries are also handed to forgetEntity.
// Depth is 0 for the outside call and grows by one with each level of carried attributes.
void ENTITY::delAttrib(Attrib* attribute, int depth)
{
    if (!attribute)
        throwError(eInvalidParameter);
    // Another owner's attribute is refused before the attributes it carries are destroyed: from the
    // caller it is a wrong argument, inside a carried chain a chain that does not hold together.
    if (attribute->owner_.GetEntity() != this)
        throwError(depth == 0 ? eInvalidParameter : eInternalError);
    // The attributes an attribute carries go first, each down to its own; a chain read from a file may
    // run back into itself.
    if (depth > halvex::kMaxNesting)
        throwError(eInternalError);
    // Each pass unlinks the head of the carried chain, which makes the next one the head: carrying
    // A and B, it removes A, then B, then finds null. The unlinking must come before forgetEntity,
    // while the links of inner can still be read.
    for (std::size_t steps = GetFile()->size(); attribute->GetAttrib() && steps > 0; --steps) {
        Attrib* inner = attribute->GetAttrib();
        attribute->delAttrib(inner, depth + 1);
        GetFile()->forgetEntity(inner);
    }
    Attrib* next = attribute->next();
    Attrib* previous = attribute->previous();
    // Both neighbours are checked before the links around the attribute are written.
    if ((next && next->owner_.GetEntity() != this) || (previous && previous->owner_.GetEntity() != this))
        throwError(eInternalError);
    // Without a previous link the attribute should be the head; if it is not, the back links are
    // rebuilt along the next links. For A, B, C where C has no previous, the walk gives B the
    // previous A and C the previous B. If there is still none, the attribute cannot be reached
    // from the head.
    if (!previous && GetAttrib() != attribute) {
        Attrib* before = nullptr;
        std::size_t steps = GetFile()->size();
        for (Attrib* a = GetAttrib(); a && steps > 0; a = a->next(), --steps) {
            a->previous_.set(before);
            before = a;
        }
        previous = attribute->previous();
        if (!previous)
            throwError(eInternalError);
    }
    if (previous)
        previous->next_.set(next);
    else
        attrib_.set(next);
    if (next)
        next->previous_.set(previous);
    // With all three links cleared, AddAttrib accepts the attribute again.
    attribute->next_.set(nullptr);
    attribute->previous_.set(nullptr);
    attribute->owner_.set(nullptr);
}

AUXStreamIn& ENTITYPatTemplate::Import(AUXStreamIn& in)
{
    ENTITY::Import(in);
    // Must be the same version test as in Export, or the fields after the pattern would shift by
    // one token.
    if (in.version() >= 700)
        in >> pattern_;
    return in;
}

AUXStreamOut& ENTITYPatTemplate::Export(AUXStreamOut& out) const
{
    ENTITY::Export(out);
    if (out.version() >= 700)
        out << pattern_;
    return out;
}

void ENTITYPatTemplate::ResolvePointers(bool explode)
{
    ENTITY::ResolvePointers(explode);
    pattern_.ResolvePointer(GetFile(), explode);
}

void Attrib::ResolvePointers(bool explode)
{
    ENTITY::ResolvePointers(explode);
    next_.ResolvePointer(GetFile(), explode);
    previous_.ResolvePointer(GetFile(), explode);
    owner_.ResolvePointer(GetFile(), explode);
}

EntityCreator SCEntityFactory::find(std::string_view name) const
{
    const auto found = rows_.find(name);
    return found != rows_.end() ? found->second : nullptr;
}

// Tails are tried from the first dash onwards, so the longest known one wins: "a-b-c" tries "b-c",
// then "c", and a hit on "c" leaves the prefix "a-b". The whole name is not tried.
EntityCreator ENTITY::FindLeftmostEntity(std::string_view name, KaAnsiString& prefix)
{
    prefix.assign(name);
    for (std::size_t dash = name.find('-'); dash != std::string_view::npos; dash = name.find('-', dash + 1)) {
        if (EntityCreator create = FindFactory(name.substr(dash + 1))) {
            prefix.assign(name.substr(0, dash));
            return create;
        }
    }
    return nullptr;
}

namespace {

struct EndMarker {
    const char* name;
    RecordRead answer;
};

// "Begin-of-ASM-History-Data" is the twin of the ACIS marker: deleted records may follow it.
constexpr EndMarker kEndMarkers[] = {
    {"End-of-ACIS-data", RecordRead::kEndOfAcisData},
    {"End-of-ASM-data", RecordRead::kEndOfAsmData},
    {"Begin-of-ACIS-History-Data", RecordRead::kHistory},
    {"Begin-of-ASM-History-Data", RecordRead::kHistory},
};

} // namespace

// On an end marker no record is made and entity stays untouched, so the answer must be looked at
// first. The name comes back in lower case, as the factory rows need it.
RecordRead ENTITY::CreateFromStream(File* file, AUXStreamIn& in, ENTITY*& entity, AUXEntityName& name)
{
    AUXEntityName asRead;
    in >> asRead;
    name.text = asRead.text;
    std::transform(name.text.begin(), name.text.end(), name.text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    ENTITY* object = nullptr;
    if (EntityCreator create = FindFactory(name.text)) {
        object = create(file, name);
        // A class that insists on its spelling is dropped again here, and the name goes on to the
        // markers and the search by tail.
        if (object->exactName() && object->GetName(static_cast<long>(file->GetVersion())) != asRead.text) {
            file->dropLastEntity(object);
            object = nullptr;
        }
    }
    if (!object) {
        for (const EndMarker& marker : kEndMarkers)
            if (Ka_stricmpA(name.text, marker.name) == 0)
                return marker.answer;
        SCAuditInfo* sink = file->getAuditInfo();
        if (sink && sink->isStrict())
            sink->printError(L"Reading unknown ENTITY", KaString(name.text), {}, {});
        KaAnsiString prefix;
        EntityCreator create = FindLeftmostEntity(name.text, prefix);
        while (create) {
            object = create(file, name);
            // A class that spells its name case for case takes only a tail spelt so; another spelling
            // is kept in the prefix of a shorter tail, so that the name goes back as it came.
            const std::string_view tail = std::string_view(asRead.text).substr(prefix.size() + 1);
            if (!object->exactName() || object->GetName(static_cast<long>(file->GetVersion())) == tail)
                break;
            file->dropLastEntity(object);
            object = nullptr;
            KaAnsiString inner;
            create = FindLeftmostEntity(std::string_view(name.text).substr(prefix.size() + 1), inner);
            // If "x-y-z" was refused with prefix "x", the search goes on in "y-z"; a hit on "z"
            // gives inner "y", and 1 + 1 + 1 characters make the prefix "x-y".
            prefix = create ? KaAnsiString(name.text.substr(0, prefix.size() + 1 + inner.size())) : name.text;
        }
        if (!object)
            object = createEntity<UnknownEntity>(file, name);
        object->setUnknownPart(std::make_unique<UnknownPart>(file, prefix));
    }
    if (SCAuditInfo* sink = file->getAuditInfo())
        object->setThrowModelingError(sink->isStrict());
    // The class takes its own fields first and the unknown part reads on from there, before the
    // terminator.
    object->Import(in);
    if (object->unknownPart())
        object->unknownPart()->Import(in);
    in.readTerminator(object->skipTerminator());
    // Assigned last, so a throw while reading leaves the caller's pointer as it was.
    entity = object;
    return RecordRead::kRecord;
}

AUXStreamOut& ENTITY::SaveToStream(const ENTITY* entity, AUXStreamOut& out)
{
    KaAnsiString name = entity->GetName(static_cast<long>(out.version()));
    // A part named "x" and a class name "y" give "x-y"; UnknownEntity has an empty name, so the
    // part's name stands alone without a dash.
    if (const UnknownPart* part = entity->unknownPart())
        name = name.empty() ? part->GetName() : KaAnsiString(part->GetName() + "-" + name);
    out << AUXEntityName{name};
    entity->Export(out);
    if (const UnknownPart* part = entity->unknownPart())
        part->Export(out);
    return out << AUXTerminator{};
}

} // namespace ACIS
