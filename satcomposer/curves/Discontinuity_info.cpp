/*
 * Streams three lists of parameter values, each as a count followed by its values, and can reset
 * them to empty.
 */
#include "satcomposer/curves/Discontinuity_info.h"

#include "satcomposer/core/AUXStream.h"
#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/SCError.h"

namespace ACIS {

AUXStreamIn& Discontinuity_info::Import(AUXStreamIn& in)
{
    for (KaArray<double>& values : lists_) {
        std::int64_t count = 0;
        in >> count;
        // Checked before allocating, so that a damaged count cannot ask for huge memory. A value
        // takes at least one byte: with 40 bytes left, a count of 41 must be wrong.
        if (count < 0 || static_cast<std::uint64_t>(count) > in.bytes().bytesLeft())
            throwError(eInvalidData);
        KaArray<double> read(static_cast<std::size_t>(count));
        for (double& value : read)
            in >> value;
        // Replaced only once fully read; a failure midway leaves this list as it was, though
        // earlier lists are already new.
        values = std::move(read);
    }
    return in;
}

AUXStreamOut& Discontinuity_info::Export(AUXStreamOut& out) const
{
    for (const KaArray<double>& values : lists_) {
        out << static_cast<std::int64_t>(values.size());
        for (double value : values)
            out << value;
        out << AUXNewLine();
    }
    return out;
}

void Discontinuity_info::clear()
{
    for (KaArray<double>& values : lists_)
        values = KaArray<double>();
}

} // namespace ACIS
