#pragma once

#include "host/root/KaString.h"

#include <utility>
#include <vector>

class KaDbDatabase;

/// The descriptive texts of a drawing and its custom properties, in the order they were added. A plain
/// value; the database is borrowed. An index out of range throws `std::out_of_range`.
class KaDbDatabaseSummaryInfo {
public:
    static constexpr std::size_t kTextCount = 8;

    explicit KaDbDatabaseSummaryInfo(KaDbDatabase* database = nullptr) : database_(database) {}
    KaDbDatabase* database() const { return database_; }

    /// The eight texts in the order of their getters: title, subject, author, keywords, comments, last
    /// saved by, revision number, hyperlink base.
    const KaString& text(std::size_t index) const { return texts_.at(index); }
    void setText(std::size_t index, KaString value) { texts_.at(index) = std::move(value); }

    std::size_t numCustomInfo() const { return custom_.size(); }
    const std::pair<KaString, KaString>& customInfo(std::size_t index) const { return custom_.at(index); }
    /// Replaces the value of a key present; else appends the pair.
    void addCustomSummaryInfo(const KaString& key, const KaString& value);

    bool operator==(const KaDbDatabaseSummaryInfo& other) const
    {
        return texts_ == other.texts_ && custom_ == other.custom_;
    }

private:
    KaDbDatabase* database_;
    std::vector<KaString> texts_ = std::vector<KaString>(kTextCount);
    std::vector<std::pair<KaString, KaString>> custom_;
};

/// A copy of the database's summary information. Both throw `eInvalidInput` without a database.
KaDbDatabaseSummaryInfo kadbGetSummaryInfo(KaDbDatabase* database);
void kadbPutSummaryInfo(const KaDbDatabaseSummaryInfo& info);

/// What the application that wrote a drawing says of itself: four texts in member order.
struct KaDbAppInfo {
    KaString name, id, version, comment;
};
