#pragma once

#include "hv/schema/SchemeCursor.h"

#include <string>
#include <string_view>
#include <vector>

/// The reader's side of a name space of a binary scheme: entry k names index k + 1, and entry 0 stays
/// empty, as the compiler gives out indexes from 2.
template <class Index>
class IndexToString {
public:
    /// Replaces the names by the table at the cursor: a count N, then N - 1 counted names. A count that
    /// the bytes left cannot hold throws "The scheme is damaged" before anything is sized.
    void read(SchemeCursor& cursor)
    {
        const Index count = cursor.u16();
        const std::uint64_t named = count > 1 ? count - 1u : 0u;
        if (named * kLeastNameBytes > cursor.size() - cursor.tell())
            throwDamagedScheme();
        names_.assign(count, std::string());
        for (std::uint64_t k = 1; k <= named; ++k)
            names_[k] = std::string(cursor.text());
    }

    /// The name of `index`; empty for 0 and for an index the table lacks.
    std::string_view nameOf(Index index) const
    {
        return index == 0 || index > names_.size() ? std::string_view()
                                                   : std::string_view(names_[index - 1u]);
    }
    std::size_t size() const { return names_.size(); }

private:
    // A name is a count at least.
    static constexpr std::uint64_t kLeastNameBytes = 2;

    std::vector<std::string> names_;
};
