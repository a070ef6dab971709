#pragma once

#include <cstdint>

namespace ACIS {

class ENTITY;
class File;

/// A reference between records: the record index as read, until `ResolvePointer` turns it into the
/// entity once all records are in. A null reference is resolved and points to nothing; its index is -1.
class AUXPointer {
public:
    AUXPointer() = default;
    explicit AUXPointer(ENTITY* entity) : entity_(entity) {}

    /// An unresolved reference to record `index`.
    static AUXPointer fromIndex(std::int64_t index)
    {
        AUXPointer pointer;
        pointer.resolved_ = false;
        pointer.index_ = index;
        return pointer;
    }

    bool isResolved() const { return resolved_; }
    /// Throws `SCException` 6 for a null File. With `explode` the entity reached is collected for
    /// splitting, also when the reference was resolved before.
    void ResolvePointer(File* file, bool explode);

    /// `SCException` 6 while unresolved.
    ENTITY* GetEntity() const;
    /// The entity when it is a `T`; null for a null reference or another class, whose reference is
    /// still written back as it stands.
    template <class T>
    T* get() const
    {
        return dynamic_cast<T*>(GetEntity());
    }
    void set(ENTITY* entity)
    {
        resolved_ = true;
        entity_ = entity;
    }
    bool isNull() const { return resolved_ ? entity_ == nullptr : index_ < 0; }

    /// While unresolved the index read; then the entity's current record index (-1 for null).
    std::int64_t GetIndex() const;

private:
    bool resolved_ = true;
    std::int64_t index_ = -1;
    ENTITY* entity_ = nullptr;
};

} // namespace ACIS
