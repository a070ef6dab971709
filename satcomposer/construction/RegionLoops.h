#pragma once

#include <cstddef>
#include <vector>

namespace ACIS {

class Body;
class Face;
class Loop;

namespace region {

/// The loops of a face in chain order, each once: the walk ends at a missing link or at a loop it has
/// already passed, so a chain read from a file that comes back on itself yields every loop once. The
/// loops stay the model's; these walks only read it.
std::vector<Loop*> loopsOf(const Face* face, std::size_t limit);

/// The first face of each lump's first shell, in lump order, each lump and each face once: null for a lump
/// without a shell. A lump chain read from a file that comes back on itself yields every lump once, and
/// lumps that share a shell yield its face once.
std::vector<Face*> profileFaces(const Body* body, std::size_t limit);

/// Whether a face is a region that a sweep can build on: it lies on a plane, it has loops, and each loop
/// is a ring of coedges that comes back to its start, every coedge ending where the next starts, on edges
/// whose ends stand on points and whose curves are straight, elliptical or NURBS.
bool sweepable(const Face* face, std::size_t limit);

} // namespace region
} // namespace ACIS
