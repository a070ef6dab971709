#pragma once

#include "satcomposer/attributes/AttribFamily.h"

#include <array>
#include <vector>

namespace ACIS {

/// Ties a face, edge or vertex to a history by triples of numbers. The short layout states a count
/// but carries one triple; the attribute keeps that count and writes it back. A negative count throws
/// `SCException` 2.
class Adesksolidhistory_persubent final : public Adesksolidhistory {
public:
    using Triple = std::array<std::int64_t, 3>;

    explicit Adesksolidhistory_persubent(File* file) : Adesksolidhistory(file) {}
    Adesksolidhistory_persubent(File* file, long first, long second, long third)
        : Adesksolidhistory(file), entries_{Triple{first, second, third}}
    {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long v) const override
    {
        return nameChain("persubent", Adesksolidhistory::GetName(v));
    }

    const std::vector<Triple>& entries() const { return entries_; }

private:
    void readTriple(AUXStreamIn& in);

    std::int64_t declaredCount_ = 0;
    std::vector<Triple> entries_;
};

} // namespace ACIS
