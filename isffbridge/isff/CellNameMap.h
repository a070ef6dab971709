#pragma once

#include "isffbridge/isff/RecordsList.h"

#include <set>
#include <string>

/// The cell names in use in a design, compared without regard to case or padding blanks; hands out temporary
/// names that clash with none of them. Not thread-safe.
class DPCellNameMap {
public:
    /// With the names of the cells and shared cell definitions of `list`, at any depth; none for null.
    explicit DPCellNameMap(I_dgRecordsList* list);

    void AddNamesFromList(I_dgRecordsList* list);
    bool IsCellNamePresent(const char* name) const;
    void AddCellName(const char* name);
    /// The bucket of names beginning with `first`, upper-cased: "A"-"Z" 0-25, "0" and "1" 26,
    /// "2"-"9" 27-34, anything else 36.
    unsigned MapCellNameIndex(char first) const;
    /// Writes into `out` (7 bytes) a name of at most six characters, made of `name` up to its first
    /// space and a number, that is not yet in the map, and adds it. Each call counts from 0.
    void GenerateTempCellName(const char* name, char* out);

private:
    void addNames(I_dgRecordsList* list, int depth);
    static std::string folded(const char* name);

    std::set<std::string> names_;
};
