#include "satcomposer/attributes/SysAttribs.h"

#include "satcomposer/core/Topology.h"

namespace ACIS {

AUXStreamIn& Attrib_Vertedge::Import(AUXStreamIn& in)
{
    Attrib_Sys::Import(in);
    std::int64_t count = 0;
    in >> count;
    checkCount(in, count);
    const auto size = static_cast<std::size_t>(count);
    slots_.assign(size, AUXPointer());
    numbers_.assign(size, kDefaultSlotNumber);
    // Null entries are squeezed out: each non-null reference takes the next slot, with its number.
    std::size_t filled = 0;
    const bool numbered = in.version() >= kSlotNumberVersion;
    for (std::size_t entry = 0; entry < size; ++entry) {
        AUXPointer pointer;
        in >> pointer;
        slots_[filled] = pointer;
        if (numbered) {
            std::int64_t number = 0;
            in >> number;
            numbers_[filled] = static_cast<std::uint32_t>(number);
        }
        if (!pointer.isNull())
            ++filled;
    }
    for (std::size_t rest = filled; rest < size; ++rest)
        slots_[rest] = AUXPointer();
    return in;
}

AUXStreamOut& Attrib_Vertedge::Export(AUXStreamOut& out) const
{
    Attrib_Sys::Export(out);
    out << static_cast<std::int64_t>(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        out << slots_[i];
        if (out.version() >= kSlotNumberVersion)
            out << static_cast<std::int64_t>(numbers_[i]);
    }
    return out;
}

void Attrib_Vertedge::ResolvePointers(bool explode)
{
    Attrib_Sys::ResolvePointers(explode);
    // The slots are edges of the same body; an explode neither resolves nor collects them again, but
    // a part that lacks one of them must not name it.
    for (AUXPointer& slot : slots_) {
        if (!explode)
            slot.ResolvePointer(GetFile(), explode);
        else
            slot.NoteNotFollowed(GetFile());
    }
}

void Attrib_Vertedge::AddEdge(Edge* edge)
{
    for (AUXPointer& slot : slots_)
        if (slot.isNull()) {
            slot.set(edge);
            return;
        }
    const std::size_t first = slots_.size();
    const std::size_t grown = first == 0 ? kFirstSlots : 2 * first;
    slots_.resize(grown);
    numbers_.resize(grown, kDefaultSlotNumber);
    slots_[first].set(edge);
}

Edge* Attrib_Vertedge::GetEdge(long i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= slots_.size())
        throwError(eInvalidParameter);
    return slots_[static_cast<std::size_t>(i)].get<Edge>();
}

} // namespace ACIS
