#pragma once

#include "host/design/Fields.h"
#include "host/design/KaDgTable.h"

#include <cstdint>

#define KA_DG_LEVEL_FIELDS(F)                                                                                \
    F(KaString, Description)                                                                                 \
    F(bool, ColorOverrideFlag)                                                                               \
    F(bool, StyleOverrideFlag)                                                                               \
    F(bool, WeightOverrideFlag)                                                                              \
    F(unsigned, ColorIndex)                                                                                  \
    F(std::int32_t, LineStyleEntryId)                                                                        \
    F(unsigned, LineWeight)                                                                                  \
    F(bool, IsPlotFlag)                                                                                      \
    F(bool, IsFrozenFlag)                                                                                    \
    F(bool, IsReadOnlyFlag)                                                                                  \
    F(bool, LevelSymbologyOverrideFlag)

/// A level, with its symbology.
class KaDgLevelTableRecord : public KaDgTableRecord {
public:
    KA_DECLARE_CLASS(KaDgLevelTableRecord);
    HN_DB_FIELDS(KA_DG_LEVEL_FIELDS)

    /// The level's number: that of its entry id, except for the default level, which is 0.
    unsigned getNumber() const { return number_; }

private:
    friend class KaDgLevelTable;
    unsigned number_ = 0;
};

/// The levels. A new level gets the next free entry id from 1, and the same number; the default
/// level has entry id 64 and number 0.
class KaDgLevelTable : public KaDgTable {
public:
    KA_DECLARE_CLASS(KaDgLevelTable);
    static constexpr unsigned kDefaultLevelEntryId = 64;
    static constexpr unsigned kDefaultLevelNumber = 0;

    KaDgLevelTable();

    using KaDgTable::add;
    /// `reservedFlag` is accepted for the host's signature and changes nothing.
    KaDgElementId add(KaDgElement* level, bool /*reservedFlag*/) { return KaDgTable::add(level); }

    /// The level of that number; null when there is none. `reservedFlag` changes nothing.
    KaDgElementId getAtNumber(unsigned number, bool reservedFlag = false) const;
    /// Adds the default level; done once, by the database.
    KaDgElementId addDefaultLevel(KaDgLevelTableRecord* level);

private:
    void added(KaDgElement& element, KaDgNamedRecord& record) override;

    std::unordered_map<unsigned, KaDgElement*> byNumber_;
};
