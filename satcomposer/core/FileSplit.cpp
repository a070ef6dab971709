// Splitting a model into its bodies, and merging models. A part is copied by writing exactly its
// records as text, with fresh numbers and null references outward, and reading that text back.

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Subtype.h"
#include "satcomposer/core/Topology.h"

#include "common/ScopeGuard.h"
#include "host/root/KaMemoryStream.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace ACIS {

namespace {

enum ExplodeMode : std::uint32_t { kNotExploding = 0, kFaces = 1, kBodies = 2 };
constexpr std::uint64_t kExportStreamSize = 2048;
// Subentity numbers count from 1.
constexpr std::int64_t kFirstSubentity = 1;

bool isFaceLevelTopology(const ENTITY* e)
{
    return entity_cast<const Shell>(e) || entity_cast<const Face>(e) || entity_cast<const Lump>(e) ||
           entity_cast<const SubShell>(e) || entity_cast<const Wire>(e);
}

bool isAsmHeader(const ENTITY* e)
{
    return entity_cast<const Attrib_Unknown_AsmHeader>(e) != nullptr;
}

} // namespace

void File::RegisterEntityForExplode(ENTITY* entity)
{
    if (!entity || explodeMode_ == kNotExploding || entity_cast<Body>(entity))
        return;
    if (explodeMode_ == kFaces && isFaceLevelTopology(entity))
        return;
    explodeIndices_.push_back(entity->index());
}

void File::NoteNamedForExplode(ENTITY* entity)
{
    if (entity && explodeMode_ != kNotExploding)
        explodeNamed_.push_back(entity);
}

// The closure of the records that `entity` reaches, sorted by record index, without itself.
void File::CollectEntitySubIndices(ENTITY* entity)
{
    // A retired record still carries the number it had, which another record may hold by now.
    forgetRetired();
    std::vector<bool> met(entities_.size(), false);
    std::vector<std::int64_t> closure;
    explodeIndices_.clear();
    explodeNamed_.clear();
    entity->ResolvePointers(true);
    while (!explodeIndices_.empty()) {
        std::vector<std::int64_t> pass;
        pass.swap(explodeIndices_);
        for (const std::int64_t index : pass) {
            if (index < 0 || static_cast<std::size_t>(index) >= met.size() || met[index])
                continue;
            met[index] = true;
            closure.push_back(index);
            entities_[index]->ResolvePointers(true);
        }
    }
    std::sort(closure.begin(), closure.end());
    explodeIndices_ = std::move(closure);
}

// A listed record names a listed record, a body, or a record that it does not reach (the edge of a
// vertex, the coedge of an edge, the partner of a coedge, the edges of a vertex-edge mark). So only the
// listed records and the others they name need new numbers: the listed records their positions, the
// others -1. Answers the numbers they had.
std::vector<std::int64_t> File::MarkEntitiesForExplode(const std::vector<ENTITY*>& list,
                                                       const std::vector<ENTITY*>& outside) const
{
    std::vector<std::int64_t> saved;
    saved.reserve(list.size() + outside.size());
    for (ENTITY* e : list)
        saved.push_back(e->index());
    for (ENTITY* e : outside) {
        saved.push_back(e->index());
        e->setIndex(-1);
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->setIndex(static_cast<std::int64_t>(i));
    return saved;
}

void File::restoreMarks(const std::vector<ENTITY*>& list, const std::vector<ENTITY*>& outside,
                        const std::vector<std::int64_t>& saved) const
{
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->setIndex(saved[i]);
    for (std::size_t i = 0; i < outside.size(); ++i)
        outside[i]->setIndex(saved[list.size() + i]);
    resetNumberedSubtypes();
}

KaStreamBufPtr File::ExportEntityList(const std::vector<ENTITY*>& list) const
{
    KaStreamBufPtr stream(KaMemoryStream::createNew(kExportStreamSize));
    stream->truncate();
    {
        AUXStreamBufKAOut bytes(stream.get());
        AUXStreamOutTextKA out(GetVersion(), bytes, ownerInfo_.resabs);
        ExportHeader(out, recordCountsOf(list, GetVersion()));
        for (const ENTITY* e : list) {
            out << AUXEntityIndex{e->index()};
            ENTITY::SaveToStream(e, out);
        }
        ExportEndOfFile(out);
        bytes.flush();
    }
    stream->rewind();
    return stream;
}

// A part that does not read back is a failure, not an empty model.
File* File::CreateFileFromBuf(KaStreamBuf* stream) const
{
    AUXStreamBufKAIn bytes(stream);
    bytes.setStreamMode(AUXStreamBufKAIn::kText);
    auto file = std::make_unique<File>();
    if (!file->Import(bytes, true, false, nullptr))
        throwError(eInvalidData);
    return file.release();
}

void File::SetExplodedVerticesOwners()
{
    for (ENTITY* e : entities_) {
        auto* edge = entity_cast<Edge>(e);
        if (!edge)
            continue;
        for (Vertex* v : {edge->GetStart(), edge->GetEnd()})
            if (v && !v->GetEdge())
                v->SetEdge(edge);
    }
}

// Called on its own, it still collects in the mode of a split, so that the part holds the whole body.
File* File::ExtractBody(Body* body)
{
    const halvex::ScopedValue mode(explodeMode_, kBodies);
    std::vector<Body*> bodies;
    for (ENTITY* e : entities_)
        if (auto* other = entity_cast<Body>(e))
            bodies.push_back(other);
    return extractBody(body, bodies);
}

File* File::extractBody(Body* body, const std::vector<Body*>& bodies)
{
    CollectEntitySubIndices(body);
    std::vector<ENTITY*> list{body};
    for (const std::int64_t index : explodeIndices_)
        list.push_back(entities_[index]);
    explodeIndices_.clear();
    // The other bodies, and what the part names outside itself without reaching it (the edge of a
    // vertex, the coedge of an edge, the partner of a coedge, the edges of a vertex-edge mark), are
    // written as null references.
    std::vector<ENTITY*> outside(bodies.begin(), bodies.end());
    std::erase(outside, body);
    std::unordered_set<const ENTITY*> met(list.begin(), list.end());
    for (ENTITY* e : explodeNamed_)
        if (!entity_cast<Body>(e) && met.insert(e).second)
            outside.push_back(e);
    explodeNamed_.clear();
    KaStreamBufPtr stream;
    {
        const std::vector<std::int64_t> saved = MarkEntitiesForExplode(list, outside);
        const halvex::ScopeGuard restore([&] { restoreMarks(list, outside, saved); });
        stream = ExportEntityList(list);
    }
    File* part = CreateFileFromBuf(stream.get());
    part->SetExplodedVerticesOwners();
    return part;
}

namespace {

// Makes `first` the head of a chain, and puts the old head back on every way out.
template <class Owner, class Child>
class FirstOfChain {
public:
    FirstOfChain(Owner* owner, Child* first, Child* (Owner::*get)() const, void (Owner::*set)(ENTITY*))
        : owner_(owner), set_(set), old_(owner ? (owner->*get)() : nullptr)
    {
        if (owner_)
            (owner_->*set_)(first);
    }
    FirstOfChain(const FirstOfChain&) = delete;
    FirstOfChain& operator=(const FirstOfChain&) = delete;
    ~FirstOfChain()
    {
        if (owner_)
            (owner_->*set_)(old_);
    }

private:
    Owner* owner_;
    void (Owner::*set_)(ENTITY*);
    Child* old_;
};

} // namespace

// The face, its shell, lump and body join the collected list, which stays sorted and without repeats.
void File::MakeEntitiesArrayForExplode(Face* face)
{
    Shell* shell = face->GetShell();
    Lump* lump = shell ? shell->GetLump() : nullptr;
    Body* body = lump ? lump->GetBody() : nullptr;
    for (ENTITY* e : {static_cast<ENTITY*>(body), static_cast<ENTITY*>(lump), static_cast<ENTITY*>(shell),
                      static_cast<ENTITY*>(face)})
        if (e)
            explodeIndices_.push_back(e->index());
    std::sort(explodeIndices_.begin(), explodeIndices_.end());
    explodeIndices_.erase(std::unique(explodeIndices_.begin(), explodeIndices_.end()), explodeIndices_.end());
}

File* File::ExplodeFaceToBody(Face* face)
{
    const halvex::ScopedValue mode(explodeMode_, kFaces);
    Shell* shell = face->GetShell();
    Lump* lump = shell ? shell->GetLump() : nullptr;
    Body* body = lump ? lump->GetBody() : nullptr;
    CollectEntitySubIndices(face);
    MakeEntitiesArrayForExplode(face);
    std::vector<ENTITY*> list;
    for (const std::int64_t index : explodeIndices_)
        list.push_back(entities_[index]);
    explodeIndices_.clear();
    explodeNamed_.clear();

    KaStreamBufPtr stream;
    {
        // Every record outside the part is written as a null reference.
        const halvex::ScopeGuard restore([this] {
            RestoreIndexing(false, 0);
            ResetSubtypes();
        });
        for (ENTITY* e : entities_)
            e->setIndex(-1);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->setIndex(static_cast<std::int64_t>(i));
        const FirstOfChain<Shell, Face> firstFace(shell, face, &Shell::GetFace, &Shell::SetFace);
        const FirstOfChain<Lump, Shell> firstShell(lump, shell, &Lump::GetShell, &Lump::SetShell);
        const FirstOfChain<Body, Lump> firstLump(body, lump, &Body::GetLump, &Body::setLumpOnly);
        std::vector<std::pair<Edge*, Coedge*>> switched;
        const halvex::ScopeGuard unswitch([&] {
            for (auto& [edge, coedge] : switched)
                edge->setNextOnEdge(coedge);
        });
        SwitchCoedgesForExplode(list, switched);
        stream = ExportEntityList(list);
    }
    File* part = CreateFileFromBuf(stream.get());
    if (Face* first = entity_cast<Face>(part->GetEntBySubId(kFaceSubentity, kFirstSubentity)))
        first->SetDoubleSided(true);
    part->SetExplodedVerticesOwners();
    return part;
}

// An edge of the part whose coedge lies outside it names the first coedge of its ring that lies
// inside; one turn of the ring at most.
void File::SwitchCoedgesForExplode(const std::vector<ENTITY*>& list,
                                   std::vector<std::pair<Edge*, Coedge*>>& switched) const
{
    const auto listed = [](const ENTITY* e) { return e && e->index() >= 0; };
    for (ENTITY* e : list) {
        auto* edge = entity_cast<Edge>(e);
        Coedge* first = edge ? edge->GetCoedge() : nullptr;
        if (!first || listed(first))
            continue;
        std::size_t steps = entities_.size();
        for (Coedge* c = first->GetPartner(); c && c != first && steps-- > 0; c = c->GetPartner()) {
            if (listed(c)) {
                switched.emplace_back(edge, first);
                edge->setNextOnEdge(c);
                break;
            }
        }
    }
}

bool File::ExplodeToBodies(KaArray<File*>& files)
{
    const halvex::ScopedValue mode(explodeMode_, kBodies);
    std::vector<Body*> bodies;
    for (ENTITY* e : entities_) {
        if (isAsmHeader(e))
            continue;
        auto* body = entity_cast<Body>(e);
        if (!body)
            break;
        bodies.push_back(body);
    }
    if (bodies.size() < 2)
        return false;
    std::vector<std::unique_ptr<File>> parts;
    std::vector<Body*> everyBody;
    for (ENTITY* e : entities_)
        if (auto* body = entity_cast<Body>(e))
            everyBody.push_back(body);
    parts.reserve(bodies.size());
    for (Body* body : bodies)
        parts.emplace_back(extractBody(body, everyBody));
    for (auto& part : parts)
        files.push_back(part.release());
    return true;
}

bool File::appendFiles(const KaArray<File*>& others, bool reload)
{
    if (others.empty())
        return true;
    std::size_t entities = entities_.size();
    std::size_t subtypes = subtypes_.size();
    for (const File* other : others) {
        entities += other->entities_.size();
        subtypes += other->subtypes_.size();
    }
    entities_.reserve(entities);
    subtypes_.reserve(subtypes);
    forgetRetired();
    for (File* other : others) {
        // What the other model retired stays with it, and no record taken from it may name it.
        other->forgetRetired();
        // A record of a damaged file may name the header record: that reference goes with it.
        if (!other->entities_.empty() && isAsmHeader(other->entities_.front()))
            other->forgetEntity(other->entities_.front());
        keepArenasOf(*other);
        for (ENTITY* e : other->entities_) {
            e->ChangeOwner(this);
            entities_.push_back(e);
        }
        for (SUBTYPE_OBJECT* s : other->subtypes_) {
            s->ChangeOwner(this);
            subtypes_.push_back(s);
        }
        other->entities_.clear();
        other->subtypes_.clear();
    }
    ResetSubtypes();
    std::size_t free = !entities_.empty() && isAsmHeader(entities_.front()) ? 1 : 0;
    while (free < entities_.size() && entity_cast<Body>(entities_[free]))
        ++free;
    for (std::size_t i = free + 1; i < entities_.size(); ++i)
        if (entity_cast<Body>(entities_[i]))
            std::swap(entities_[free++], entities_[i]);
    if (!reload) {
        RestoreIndexing(true, 0);
        return true;
    }
    RestoreIndexing(false, 0);
    KaStreamBufPtr stream(KaMemoryStream::createNew());
    Out(stream.get(), kVersionWordBinary | static_cast<int>(GetVersion()), standardSave_, nullptr);
    stream->rewind();
    return In(stream.get(), nullptr, standardSave_, nullptr, false);
}

bool File::In(KaStreamBuf* stream, int* versionWord, bool standardSave, KaArray<File*>& files,
              SCAuditInfo* sink)
{
    auto file = std::make_unique<File>();
    if (!file->In(stream, versionWord, standardSave, sink, false))
        return false;
    if (file->ExplodeToBodies(files))
        return true;
    if (!file->GetBody())
        return false;
    files.push_back(file.release());
    return true;
}

} // namespace ACIS

extern "C" bool SCBreakToSingleBody(KaStreamBuf* stream, int* versionWord, bool standardSave,
                                    KaArray<ISATConverter*>& converters)
{
    KaArray<ACIS::File*> files;
    // A failed read leaves the caller's array as it was.
    if (!ACIS::File::In(stream, versionWord, standardSave, files, nullptr))
        return false;
    converters.clear();
    for (ACIS::File* file : files)
        converters.push_back(file);
    return true;
}
