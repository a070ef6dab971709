#pragma once

#include "host/root/KaError.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/// The compiler's side of a name space of a binary scheme: each distinct name gets the next index.
template <class Index>
class StringToIndexMap {
public:
    void setCurrentIndex(Index index) { current_ = index; }
    Index getCurrentIndex() const { return current_; }

    /// The name's index, given out now when the name is new. Throws `KaError` when the space is full.
    Index getIndex(const std::string& name, const std::string& className)
    {
        if (auto it = indexes_.find(name); it != indexes_.end())
            return it->second;
        if (current_ == Index(~Index(0)))
            throw KaError(eInvalidInput, L"Schema violation: too many names");
        ++current_;
        indexes_.emplace(name, current_);
        names_.push_back({current_, name, className});
        return current_;
    }

    /// The names by index, in the order given out.
    template <class Visit>
    void forEach(Visit visit) const
    {
        for (const Entry& entry : names_)
            visit(entry.index, entry.name);
    }

private:
    struct Entry {
        Index index;
        std::string name, className;
    };
    std::unordered_map<std::string, Index> indexes_;
    std::vector<Entry> names_;
    Index current_ = 1;
};
