// Building bodies up from a loop, and telling planar single-face bodies.

#include "satcomposer/core/File.h"
#include "satcomposer/core/SurfaceRecords.h"
#include "satcomposer/core/Topology.h"

#include <new>

namespace ACIS {

// The File comes from the loop, or from the surface when there is no loop, so at least one of them
// must be given.
Face::Face(Loop* loop, ENTITY* surface) : ColoredEntity(loop ? loop->GetFile() : surface->GetFile())
{
    kind_ = RecordKind::kFace;
    doubleSided_.set(true);
    loop_.set(loop);
    surface_.set(surface);
    // Every loop is checked before any is linked, and a refused face leaves the File's table, so that
    // nothing is left pointing at it.
    const auto eachLoop = [&](auto visit) {
        // The step limit ends the walk on a chain that circles back to a loop other than the
        // first. A ring that closes at the first loop stops before visiting it again.
        std::size_t steps = GetFile()->size();
        for (Loop* l = loop; l && steps-- > 0; l = l->GetNext()) {
            visit(*l);
            if (l->GetNext() == loop)
                break;
        }
    };
    bool taken = false;
    eachLoop([&](const Loop& l) { taken = taken || l.GetFace(); });
    if (taken) {
        GetFile()->Unregister(this, false);
        throwError(eInternalError);
    }
    eachLoop([&](Loop& l) { l.SetFace(this); });
}

Shell::Shell(Face* face) : ENTITYPatTemplate(face->GetFile())
{
    kind_ = RecordKind::kShell;
    face_.set(face);
    // The face learns its shell here, but the shell has no lump until one is built on it.
    face->SetShell(this);
}

Lump::Lump(Shell* shell) : ENTITYPatTemplate(shell->GetFile())
{
    kind_ = RecordKind::kLump;
    shell_.set(shell);
    shell->SetLump(this);
}

Shell::Shell(Lump* lump) : ENTITYPatTemplate(lump->GetFile())
{
    kind_ = RecordKind::kShell;
    lump_.set(lump);
}

Lump::Lump(Body* body) : ENTITYPatTemplate(body->GetFile())
{
    kind_ = RecordKind::kLump;
    body_.set(body);
}

Body::Body(Lump* lump) : ENTITYPatTemplate(lump->GetFile())
{
    kind_ = RecordKind::kBody;
    SetLump(lump);
}

void Body::AddPlane(Loop* loop, const KaGePlane& plane)
{
    try {
        ENTITY* surface = createPlaneRecord(loop->GetFile(), plane);
        auto* face = new Face(loop, surface);
        // Each constructor sets the reference back from the part it takes, so the chain is built
        // from the inside out. `SetLump` comes last: if the loop already has a face, the `Face`
        // constructor throws and the body keeps its old lump.
        SetLump(new Lump(new Shell(face)));
    } catch (const std::bad_alloc&) {
        throwError(eNotEnoughMemory);
    }
}

bool Body::isPlanarSingleFace() const
{
    if (!GetLump())
        return false;
    // A chain of lumps that never ends is walked only until this count runs out; the answer is
    // then true if no lump failed.
    std::size_t lumps = GetFile()->size();
    for (const Lump* lump = GetLump(); lump && lumps-- > 0; lump = lump->GetNext()) {
        const Shell* shell = lump->GetShell();
        // Any successor refuses the body, even when a shell or face is chained to itself.
        if (!shell || shell->GetNext())
            return false;
        const Face* face = shell->GetFace();
        if (!face || face->GetNext() || !face->isPlane(nullptr))
            return false;
    }
    return true;
}

} // namespace ACIS
