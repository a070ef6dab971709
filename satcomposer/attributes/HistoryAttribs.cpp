#include "satcomposer/attributes/HistoryAttribs.h"

#include "satcomposer/core/AUXStreamBuf.h"

namespace ACIS {

void Adesksolidhistory_persubent::readTriple(AUXStreamIn& in)
{
    Triple triple{};
    in >> triple[0] >> triple[1] >> triple[2];
    entries_.push_back(triple);
}

// The entries grow as they are read: a count is only what the record states.
AUXStreamIn& Adesksolidhistory_persubent::Import(AUXStreamIn& in)
{
    Adesksolidhistory::Import(in);
    declaredCount_ = 0;
    entries_.clear();
    std::int64_t count = 0;
    in >> count;
    if (count < 0)
        throwError(eInvalidData);
    if (count < 1)
        return in;
    readTriple(in);
    if (count < 2)
        return in;
    const std::int64_t start = in.tell();
    try {
        AUXUnknownDataString rest;
        in >> rest;
        if (rest.tokens.empty()) {
            declaredCount_ = count;
            return in;
        }
    } catch (const SCException& e) {
        if (e.code != eInvalidData)
            return in;
    }
    in.bytes().seek(start);
    // A text number past the end of the stream reads as 0, so only the bytes left can end the triples.
    checkCount(in, count - 1);
    for (std::int64_t i = 1; i < count; ++i)
        readTriple(in);
    return in;
}

AUXStreamOut& Adesksolidhistory_persubent::Export(AUXStreamOut& out) const
{
    Adesksolidhistory::Export(out);
    out << (declaredCount_ > 0 ? declaredCount_ : static_cast<std::int64_t>(entries_.size()));
    for (const Triple& triple : entries_)
        out << triple[0] << triple[1] << triple[2];
    return out;
}

} // namespace ACIS
