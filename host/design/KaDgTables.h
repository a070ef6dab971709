#pragma once

#include "host/design/KaDgTable.h"

// The tables whose records need nothing beyond a name and an entry id from the table.

/// A line style; only its name is kept.
class KaDgLineStyleTableRecord : public KaDgTableRecord {
public:
    KA_DECLARE_CLASS(KaDgLineStyleTableRecord);
};

/// The line styles; their entry ids start at 8, above those of the built-in styles 0 to 7.
class KaDgLineStyleTable : public KaDgTable {
public:
    KA_DECLARE_CLASS(KaDgLineStyleTable);
    static constexpr unsigned kFirstEntryId = 8;
    KaDgLineStyleTable();
};

/// The models, from entry id 0.
class KaDgModelTable : public KaDgTable {
public:
    KA_DECLARE_CLASS(KaDgModelTable);
    KaDgModelTable();

    /// `reservedFlag` is accepted for the host's signature and changes nothing.
    KaDgElementId add(KaDgElement* model, bool /*reservedFlag*/ = true) { return KaDgTable::add(model); }
};

/// The shared cell definitions, found by name.
class KaDgSharedCellDefinitionTable : public KaDgTable {
public:
    KA_DECLARE_CLASS(KaDgSharedCellDefinitionTable);
    KaDgSharedCellDefinitionTable();
};

/// The tag definition sets, found by name.
class KaDgTagDefinitionSetTable : public KaDgTable {
public:
    KA_DECLARE_CLASS(KaDgTagDefinitionSetTable);
    KaDgTagDefinitionSetTable();
};
