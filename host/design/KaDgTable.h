#pragma once

#include "host/design/KaDgElement.h"

#include <map>
#include <unordered_map>

class KaDgTable;

/// What makes an element a member of a table: a name, and the entry id that the table gives it.
/// Mixed into elements next to their `KaDgElement` base.
class KaDgNamedRecord {
public:
    virtual ~KaDgNamedRecord() = default;

    const KaString& getName() const { return name_; }
    /// Also moves the record under its new name in its table.
    void setName(KaString name);
    /// 0 until the record is added to a table.
    unsigned getEntryId() const { return entryId_; }

private:
    friend class KaDgTable;
    virtual const KaDgElement& recordElement() const = 0;

    KaString name_;
    unsigned entryId_ = 0;
};

/// A record of a table that is nothing else.
class KaDgTableRecord : public KaDgElement, public KaDgNamedRecord {
public:
    KA_DECLARE_CLASS(KaDgTableRecord);
    ElementTypes getElementType() const override { return kTableRecord; }

private:
    const KaDgElement& recordElement() const override { return *this; }
};

/// A table of named records, which are its components. Records are found by name and by entry id
/// in constant time; where names repeat, the record added first is found. Entry ids are given in
/// order of addition from the table's first entry id and never given again. The table holds a reference
/// to each record; the caller keeps its own. Not thread-safe, as every element.
class KaDgTable : public KaDgElement {
public:
    KA_DECLARE_CLASS(KaDgTable);
    ElementTypes getElementType() const override { return kTable; }

    /// Adds a record of the table's record class and answers its id. The table must be placed; a
    /// record of another class throws `KaError_NotThatKindOfClass`, and one already placed
    /// `KaError(eInvalidInput)`.
    KaDgElementId add(KaDgElement* record);
    /// Null ids when there is no such record.
    KaDgElementId getByName(const KaString& name) const;
    KaDgElementId getByEntryId(unsigned entryId) const;
    bool has(const KaString& name) const { return !getByName(name).isNull(); }
    std::size_t recordCount() const { return componentCount(); }

protected:
    KaDgTable(KaRxClass* (*recordClass)(), unsigned firstEntryId);
    /// Adds a record under the given entry id, which must not be taken.
    KaDgElementId addWithEntryId(KaDgElement* record, unsigned entryId);
    virtual void added(KaDgElement&, KaDgNamedRecord&) {}

private:
    friend class KaDgNamedRecord;
    using Handles = std::map<std::uint64_t, KaDgElement*>;

    KaDgTable() = default;
    KaDgNamedRecord& recordOf(KaDgElement* record) const;
    void rename(KaDgNamedRecord& record, const KaString& from, const KaString& to);

    KaRxClass* (*recordClass_)() = nullptr;
    unsigned nextEntryId_ = 0;
    std::unordered_map<KaString, Handles> byName_;
    std::unordered_map<unsigned, KaDgElement*> byEntryId_;
};
