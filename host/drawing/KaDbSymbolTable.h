#pragma once

#include "host/drawing/KaCmColor.h"
#include "host/drawing/KaDb.h"
#include "host/drawing/KaDbObject.h"

/// A named entry of one of the nine symbol tables.
class KaDbSymbolTableRecord : public KaDbObject {
public:
    KA_DECLARE_CLASS(KaDbSymbolTableRecord);

    const KaString& getName() const { return name_; }
    void setName(const KaString& name);
    std::uint8_t recordFlags() const { return recordFlags_; }
    void setRecordFlags(std::uint8_t flags);
    /// The external reference block that this record comes from; null for a record of the drawing.
    KaDbObjectId xrefBlockId() const { return xrefBlock_; }
    void setXrefBlockId(const KaDbObjectId& id);

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;

private:
    KaString name_;
    std::uint8_t recordFlags_ = 0;
    KaDbObjectId xrefBlock_;
};

/// The record ids of one table, in order, and an index by name. A null entry is a slot kept free.
/// Records added are held by the database, as for a dictionary; adding outside a database throws
/// `eInvalidInput`. Not thread-safe, as every object.
class KaDbSymbolTable : public KaDbObject {
public:
    KA_DECLARE_CLASS(KaDbSymbolTable);

    /// Adds `record` to the table's database and appends it. Throws `eDuplicateKey` for a name taken.
    KaDbObjectId add(KaDbSymbolTableRecord* record);
    /// Null when absent.
    KaDbObjectId getAt(const KaString& name) const;

    std::vector<KaDbObjectId>& recordIds() { return records_; }
    const std::vector<KaDbObjectId>& recordIds() const { return records_; }
    /// Positions in `recordIds` of the named records, and whether the index is in order.
    std::vector<std::size_t>& nameIndex() { return nameIndex_; }
    bool& indexSorted() { return indexSorted_; }

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;

private:
    std::vector<KaDbObjectId> records_;
    std::vector<std::size_t> nameIndex_;
    bool indexSorted_ = true;
};

/// Bits of a block record's flag byte and status word.
enum KaDbBlockFlags : std::uint8_t {
    kBlockAnonymous = 0x01,
    kBlockHasAttributes = 0x02,
    kBlockFromXref = 0x04,
    kBlockXrefOverlaid = 0x08,
};
enum KaDbBlockStatus : std::uint16_t { kBlockXrefUnloaded = 0x02 };

/// A block: the container of its entities.
class KaDbBlockTableRecord : public KaDbSymbolTableRecord {
public:
    KA_DECLARE_CLASS(KaDbBlockTableRecord);

    /// Adds `entity` to the database with this block as owner and appends it; the database holds it.
    /// Throws `eInvalidInput` for a block outside a database, and as `addKaDbObject` does.
    KaDbObjectId appendKaDbEntity(KaDbObject* entity);
    /// The entities in order; with `skipErased`, only those that are not erased.
    std::vector<KaDbObjectId> entityIds(bool skipErased) const;
    std::vector<KaDbObjectId>& entitiesForFiling() { return entities_; }

    std::uint16_t status = 0;
    KaDbObjectId blockBegin, blockEnd;
    KaGePoint3d origin;
    KaDb::FileDependency fileDependency;
    std::vector<KaDbObjectId> insertIds, sortIds;
    KaDbObjectId layout;
    KaString description;
    KaBinaryData previewData;
    std::int16_t insertUnits = 0;
    bool explodable = true;
    std::uint8_t scaling = 0;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;

private:
    std::vector<KaDbObjectId> entities_;
};

class KaDbLayerTableRecord : public KaDbSymbolTableRecord {
public:
    KA_DECLARE_CLASS(KaDbLayerTableRecord);
    KaCmColor color{KaCmEntityColor::fromIndex(7)};
    KaDbObjectId linetype;
    std::int16_t lineWeight = -3;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

class KaDbLinetypeTableRecord : public KaDbSymbolTableRecord {
public:
    KA_DECLARE_CLASS(KaDbLinetypeTableRecord);
    KaString comments;
    double patternLength = 0;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

class KaDbBlockTable : public KaDbSymbolTable {
public:
    KA_DECLARE_CLASS(KaDbBlockTable);
    /// The two blocks kept outside the record list.
    KaDbObjectId modelSpace, paperSpace;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

// The tables and records that add nothing to their bases.
#define KA_PLAIN_DB_CLASS(Class, Base)                                                                       \
    class Class : public Base {                                                                              \
    public:                                                                                                  \
        KA_DECLARE_CLASS(Class);                                                                             \
    }

KA_PLAIN_DB_CLASS(KaDbLayerTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbTextStyleTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbLinetypeTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbViewTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbUCSTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbViewportTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbRegAppTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbDimStyleTable, KaDbSymbolTable);
KA_PLAIN_DB_CLASS(KaDbTextStyleTableRecord, KaDbSymbolTableRecord);
KA_PLAIN_DB_CLASS(KaDbViewTableRecord, KaDbSymbolTableRecord);
KA_PLAIN_DB_CLASS(KaDbUCSTableRecord, KaDbSymbolTableRecord);
KA_PLAIN_DB_CLASS(KaDbViewportTableRecord, KaDbSymbolTableRecord);
KA_PLAIN_DB_CLASS(KaDbRegAppTableRecord, KaDbSymbolTableRecord);
KA_PLAIN_DB_CLASS(KaDbDimStyleTableRecord, KaDbSymbolTableRecord);

#undef KA_PLAIN_DB_CLASS

/// A named material, kept in the material dictionary.
class KaDbMaterial : public KaDbObject {
public:
    KA_DECLARE_CLASS(KaDbMaterial);
    KaString name;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};
