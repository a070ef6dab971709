#pragma once

#include "satcomposer/core/AUXStream.h"
#include "satcomposer/core/SCError.h"

#include <map>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ACIS {

class Attrib;
class ENTITY;
class File;
class RecordArena;
class UnknownPart;

/// The alignment of every record in an arena: records hold pointers, integers and doubles.
inline constexpr std::size_t kRecordAlignment = 8;
/// The arena in which `file` places the records it reads and makes through `createEntity`.
RecordArena& recordArenaOf(File* file);
/// Tells the entity's File that a link between edges, coedges, loops and vertices changed.
void noteTopologyChange(const ENTITY& entity);

/// The base of everything that reads and writes itself through the token streams.
class BASE_OBJECT {
public:
    explicit BASE_OBJECT(File* file) : file_(file) {}
    BASE_OBJECT(const BASE_OBJECT&) = delete;
    BASE_OBJECT& operator=(const BASE_OBJECT&) = delete;
    virtual ~BASE_OBJECT() = default;

    virtual File* GetFile() const { return file_; }
    virtual void ChangeOwner(File* file) { file_ = file; }
    virtual AUXStreamIn& Import(AUXStreamIn& in) = 0;
    virtual AUXStreamOut& Export(AUXStreamOut& out) const = 0;
    virtual void audit(SCAuditInfo*) {}
    virtual void setThrowModelingError(bool value) { throwModelingError_ = value; }
    virtual bool getThrowModelingError() const { return throwModelingError_; }

private:
    File* file_;
    bool throwModelingError_ = true;
};

/// Answers of `ENTITY::CreateFromStream`.
enum class RecordRead : std::int32_t {
    kRecord = 0,
    kEndOfAcisData = 1,
    kHistory = 2,
    kEndOfAsmData = 4,
};

/// The record classes that the walks tell apart without a dynamic cast; every other class is kOther.
enum class RecordKind : std::uint8_t {
    kOther,
    kAsmHeader,
    kAttrib,
    kBody,
    kLump,
    kShell,
    kSubShell,
    kWire,
    kTransform,
    kPoint,
    kVertex,
    kTvertex,
    kEdge,
    kTedge,
    kCoedge,
    kTcoedge,
    kLoop,
    kFace,
    kStraight,
    kEllipse,
    kIntcurve,
    kDegenerateCurve,
    kSurface,
    kPCurve,
};

using EntityCreator = ENTITY* (*)(File*, const AUXEntityName&);

/// One row of the record-name factory: a lower-case record name and the creator of its class.
struct EntityRow {
    const char* name;
    EntityCreator create;
};

/// The record-name factory, built once from the rows of every folder and only read afterwards, so any
/// thread may look names up.
class SCEntityFactory {
public:
    SCEntityFactory();
    EntityCreator find(std::string_view name) const;
    std::size_t size() const { return rows_.size(); }

private:
    std::map<std::string, EntityCreator, std::less<>> rows_;
};

/// Every record of a model. An entity registers itself with its File, which owns it; its record index
/// is its position in the File's table between operations. Following a reference that is still a
/// record index throws `SCException` 6; the attribute chain operations throw 4 for a bad argument.
/// Used by one thread at a time, with its File.
class ENTITY : public BASE_OBJECT {
public:
    /// Registers the entity with `file`, which must not be null.
    explicit ENTITY(File* file);
    /// Destroys the unknown part; the File manages the table.
    ~ENTITY() override;

    // A record made by `new T(...)` takes its memory from the heap, one made by `createEntity` from its
    // File's arena; `delete` suits both. A word before the record tells them apart.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, RecordArena& arena, bool walked);
    static void* operator new(std::size_t size, std::align_val_t) = delete;
    static void operator delete(void* record, std::size_t size);
    /// Only when the constructor of a record placed in an arena throws.
    static void operator delete(void* record, RecordArena& arena, bool walked);

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    /// Hands the new File down to the unknown part too.
    void ChangeOwner(File* file) override;

    virtual bool skipTerminator() const { return false; }
    /// The record name this class writes for `version`, as the file has it.
    virtual KaAnsiString GetName(long version) const = 0;
    /// True when a record name must match `GetName` case for case.
    virtual bool exactName() const { return false; }
    /// Turns the record indices read into entities; with `explode` collects them for splitting.
    virtual void ResolvePointers(bool explode);
    /// Whether text of `version` holds every token the record keeps as it read them, so that the
    /// record reads back; a record keeping tokens outside its unknown part adds them.
    virtual bool keptTokensReadBackAsText(std::int64_t version) const;

    std::int64_t index() const { return index_; }
    RecordKind kind() const { return kind_; }
    void setIndex(std::int64_t index) { index_ = index; }
    std::int64_t historyId() const { return historyId_; }

    UnknownPart* unknownPart() const { return unknownPart_.get(); }
    void setUnknownPart(std::unique_ptr<UnknownPart> part);

    /// The first attribute; `SCException` 6 while unresolved.
    Attrib* GetAttrib() const;
    const AUXPointer& attribPointer() const { return attrib_; }
    /// Appends an unlinked attribute to the chain; `SCException` 4 for null or linked ones.
    void AddAttrib(Attrib* attribute);
    /// Unlinks `attribute` from the chain and destroys the attributes it carries itself. Attributes that
    /// carry one another deeper than `halvex::kMaxNesting`, or round in a ring, are `SCException` 6;
    /// the attributes destroyed before it was found stay destroyed.
    void DelAttrib(Attrib* attribute);

    static const SCEntityFactory& EntityFactory();
    static EntityCreator FindFactory(std::string_view name) { return EntityFactory().find(name); }
    /// The creator of the longest known tail of `name` after a "-"; `prefix` gets what is before it,
    /// or the whole name when no tail is known.
    static EntityCreator FindLeftmostEntity(std::string_view name, KaAnsiString& prefix);
    /// Reads one record; see `RecordRead`.
    static RecordRead CreateFromStream(File* file, AUXStreamIn& in, ENTITY*& entity, AUXEntityName& name);
    static AUXStreamOut& SaveToStream(const ENTITY* entity, AUXStreamOut& out);

protected:
    /// Set by the constructor of each class that has a kind of its own.
    RecordKind kind_ = RecordKind::kOther;

private:
    friend class Attrib;

    void delAttrib(Attrib* attribute, int depth);

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.attrib_);
        if (ar.version() >= 700)
            ar(self.historyId_);
    }

    std::int64_t index_ = -1;
    AUXPointer attrib_;
    std::int64_t historyId_ = -1;
    std::unique_ptr<UnknownPart> unknownPart_;
};

class Pattern;

/// The base of topology and geometry records, which carry a pattern reference from version 700.
class ENTITYPatTemplate : public ENTITY {
public:
    explicit ENTITYPatTemplate(File* file) : ENTITY(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void ResolvePointers(bool explode) override;

    /// An untyped reference: pattern records travel as unknown records.
    const AUXPointer& pattern() const { return pattern_; }

private:
    AUXPointer pattern_;
};

/// A record none of whose name parts is known: the entity head, and its unknown part keeps the rest.
class UnknownEntity final : public ENTITY {
public:
    explicit UnknownEntity(File* file) : ENTITY(file) {}
    KaAnsiString GetName(long) const override { return {}; }
};

/// Whether the kind alone tells a `T`: `T` has a `classof`, and is not a subclass of a class whose kind
/// its subclasses share (one that names itself as `KindSharedBy`).
template <class T>
constexpr bool toldByKind()
{
    if constexpr (requires { typename T::KindSharedBy; })
        return std::is_same_v<typename T::KindSharedBy, T>;
    else
        return requires
        {
            T::classof(RecordKind::kOther);
        };
}

/// `entity` as a `T`, or null for null or another class. Classes that their kind tells are told by it,
/// the others by a dynamic cast.
template <class T, class E>
T* entity_cast(E* entity)
{
    using Plain = std::remove_const_t<T>;
    if constexpr (toldByKind<Plain>())
        return entity && Plain::classof(entity->kind()) ? static_cast<T*>(entity) : nullptr;
    else
        return dynamic_cast<T*>(entity);
}

/// A new record of class `T` made from `file` and `args`, registered in `file`, in the File's arena. The
/// classes of the records that the walks follow link by link say so with a `kWalked` member.
template <class T, class... Args>
T* createRecord(File* file, Args&&... args)
{
    static_assert(alignof(T) <= kRecordAlignment, "records are placed at the arena's alignment");
    constexpr bool walked = requires
    {
        T::kWalked;
    };
    return new (recordArenaOf(file), walked) T(file, std::forward<Args>(args)...);
}

/// The creator of the factory rows.
template <class T>
ENTITY* createEntity(File* file, const AUXEntityName&)
{
    return createRecord<T>(file);
}

} // namespace ACIS
