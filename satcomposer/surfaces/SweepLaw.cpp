/*
 * Reads and writes a law as its expression, a count and that many named data.
 */
#include "satcomposer/surfaces/SweepLaw.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

void SweepLaw::restore(File* file, AUXStreamIn& in)
{
    // Without this, a second restore would append to the old data.
    data_.clear();
    in >> expression_;
    InArchive archive(in);
    std::int64_t count = 0;
    // The count is checked before it sizes the reserve, so a damaged one fails here.
    countField(archive, count);
    data_.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        data_.push_back(Law_Data::ReadInline(file, in));
}

void SweepLaw::save(AUXStreamOut& out, bool lineBreaks) const
{
    out << expression_ << static_cast<std::int64_t>(data_.size());
    for (const auto& datum : data_) {
        if (lineBreaks)
            out << AUXNewLine{};
        out << datum->GetName(static_cast<long>(out.version()));
        datum->Export(out);
    }
}

} // namespace ACIS
