// Solids of revolution of planar region faces.

#include "satcomposer/construction/RegionLoops.h"
#include "satcomposer/construction/Revolution.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ACIS {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kSmallestAngle = 1e-6;

// Any angle within the smallest angle of a full turn or beyond it is one positive full turn.
double turnOf(double angle)
{
    // Both tests lean towards the full turn: -7 and 6.283185 give exactly kTurn, while -3 is
    // returned unchanged. Revolve compares the result with `==`, so a near-full angle must come
    // back as this very constant.
    if (angle - kSmallestAngle < -kTurn)
        return kTurn;
    return angle + kSmallestAngle <= kTurn ? angle : kTurn;
}

// Destroys the first `count` entities of the model.
void destroyFirst(File& file, std::size_t count)
{
    // The pointers are copied out first, because destroyEntities empties and compacts the table
    // they are read from.
    const std::vector<ENTITY*> old(file.entities().begin(),
                                   file.entities().begin() + static_cast<std::ptrdiff_t>(count));
    revolve::destroyEntities(file, old, false);
}

bool revolveFull(File& file, const std::vector<Face*>& faces, revolve::Frame& frame)
{
    // Marks where the old model ends in the table: destroyFirst later drops exactly this many
    // leading entries, so the new solid has to stand behind them.
    const std::size_t before = file.size();
    auto* body = new Body(&file);
    Lump* first = nullptr;
    for (Face* face : faces) {
        if (!face)
            continue;
        KaGeVector3d n;
        if (!file.getUVW(face, frame.point, frame.axis, n, frame.u, frame.v))
            return false;
        // revolveFullTurn expects a profile that faces against `v`, so one whose normal points
        // along the motion is turned over first.
        if (frame.v.isCodirectionalTo(n, KaGeContext::gTol))
            file.reverseRegion(face);
        auto* lump = new Lump(body);
        auto* shell = new Shell(lump);
        lump->SetShell(shell);
        if (first)
            first->AddNextLump(lump);
        else
            body->SetLump(first = lump);
        revolve::revolveFullTurn(shell, face, frame);
    }
    // The old entities go only after the last sweep, since the profiles read in the loop are among
    // them.
    destroyFirst(file, before);
    return true;
}

bool revolvePartial(File& file, const std::vector<Face*>& faces, revolve::Frame& frame, double angle)
{
    for (Face* face : faces) {
        if (!face)
            continue;
        KaGeVector3d n;
        if (!file.getUVW(face, frame.point, frame.axis, n, frame.u, frame.v))
            return false;
        const bool along = frame.v.isCodirectionalTo(n, KaGeContext::gTol);
        // The cap at the rear of the motion must face against it and the one at the front along
        // it. With a positive angle and a normal along `v`, the copy already faces outward and the
        // original is reversed; a negative angle swaps the roles.
        const bool turnCopy = angle > 0 ? !along : along;
        // Copied before either cap is reversed, so both start with the same orientation and
        // exactly one of them is turned.
        Face* copy = file.createTransformedRegion(face, frame.point, frame.axis, angle);
        face->AddFace(copy);
        file.reverseRegion(turnCopy ? copy : face);
        if (!revolve::matchRegionVertices(face, copy))
            return false;
        if (angle > 0) {
            revolve::revolvePartialTurn(file, face, copy, frame, angle);
        } else {
            // A turn by -90 degrees from the face is the same solid as +90 degrees from the copy.
            // The frame is moved to the copy, which becomes the start cap, so revolvePartialTurn
            // gets a positive angle.
            frame.u.rotateBy(angle, frame.axis);
            frame.v.rotateBy(angle, frame.axis);
            revolve::revolvePartialTurn(file, copy, face, frame, -angle);
        }
        file.RestoreIndexing(false, 0);
    }
    return true;
}

} // namespace

bool File::Revolve(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDirection, double angle, bool)
{
    const Body* body = GetBody();
    // Written as a negated comparison so that an angle that is not a number is refused too.
    if (!body || !body->GetLump() || !(std::abs(angle) > kSmallestAngle))
        return false;
    revolve::Frame frame;
    if (!getVector4Revolve(axisPoint, axisDirection, frame.point, frame.axis))
        return false;
    const std::vector<Face*> faces = region::profileFaces(body, size());
    // Each profile is tested before splitAtAxis makes the first change, so a refusal here leaves
    // the model as it was.
    for (const Face* face : faces)
        if (face && !region::sweepable(face, size()))
            return false;
    const double turn = turnOf(angle);
    revolve::splitAtAxis(*this, frame.point, frame.axis);
    const bool done =
        turn == kTurn ? revolveFull(*this, faces, frame) : revolvePartial(*this, faces, frame, turn);
    if (done)
        CachedEdgesFacesIndex();
    return done;
}

} // namespace ACIS
