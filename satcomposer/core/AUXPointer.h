#pragma once

#include <cstdint>

namespace ACIS {

class ENTITY;
class File;

template <class T, class E>
T* entity_cast(E* entity);

/// A reference between records: the record index as read, until `ResolvePointer` turns it into the
/// entity once all records are in. A null reference is resolved and points to nothing; its index is -1.
///
/// One word: an entity pointer, or an index shifted left with the low bit set. Indices at or beyond
/// 2^62 cannot name a record and come back negative, which resolves to null.
class AUXPointer {
public:
    AUXPointer() = default;
    explicit AUXPointer(ENTITY* entity) : word_(reinterpret_cast<std::uintptr_t>(entity)) {}

    /// An unresolved reference to record `index`. Every negative index is the null reference: shifted,
    /// one below -2^62 would come back as a record number.
    static AUXPointer fromIndex(std::int64_t index)
    {
        AUXPointer pointer;
        pointer.word_ = (static_cast<std::uintptr_t>(index < 0 ? -1 : index) << 1) | kUnresolved;
        return pointer;
    }

    bool isResolved() const { return (word_ & kUnresolved) == 0; }
    /// Throws `SCException` 6 for a null File. With `explode` the entity reached is collected for
    /// splitting, also when the reference was resolved before. A reference to the entity that the File
    /// is forgetting becomes null.
    void ResolvePointer(File* file, bool explode);
    /// While a part of the model is collected: the reference is one the part does not follow, and its
    /// entity is written as null unless the part holds it.
    void NoteNotFollowed(File* file) const;

    /// `SCException` 6 while unresolved. Inline: every walk along the links comes through here.
    ENTITY* GetEntity() const
    {
        if (!isResolved())
            throwUnresolved();
        return entity();
    }
    /// The entity when it is a `T`; null for a null reference or another class, whose reference is
    /// still written back as it stands.
    template <class T>
    T* get() const
    {
        return entity_cast<T>(GetEntity());
    }
    void set(ENTITY* entity) { word_ = reinterpret_cast<std::uintptr_t>(entity); }
    bool isNull() const { return isResolved() ? word_ == 0 : readIndex() < 0; }

    /// While unresolved the index read; then the entity's current record index (-1 for null).
    std::int64_t GetIndex() const;

private:
    static constexpr std::uintptr_t kUnresolved = 1;
    static_assert(sizeof(std::uintptr_t) == sizeof(std::int64_t));

    [[noreturn]] static void throwUnresolved();
    std::int64_t readIndex() const { return static_cast<std::int64_t>(word_) >> 1; }
    // The word holds a pointer whenever it is resolved; only then is it read as one.
    ENTITY* entity() const { return reinterpret_cast<ENTITY*>(word_); } // NOLINT(performance-no-int-to-ptr)

    std::uintptr_t word_ = 0;
};

} // namespace ACIS
