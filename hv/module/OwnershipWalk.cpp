/*
 * Visits objects breadth first along their ownership references. `pending` holds what is still to
 * come, while `visited` keeps each visit with the index of its parent, so that a chain of owners
 * can be followed back. The callback is expected to fill the walker's `ownedQueue`, which is
 * emptied into `pending` after each visit.
 */
#include "hv/module/OwnershipWalk.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace {

constexpr std::size_t kNoParent = SIZE_MAX;

// One object reached by the walk, and the visit whose ownership reference reached it.
struct Visit {
    KaDbObjectId id;
    std::size_t parent = kNoParent;
};

bool isOwnAncestor(const std::vector<Visit>& visited, const Visit& visit)
{
    // If A owns B and B owns A, the visits are A at 0 and B at 1 with parent 0. The second A has
    // parent 1, and the chain 1, 0 meets A.
    for (std::size_t at = visit.parent; at != kNoParent; at = visited[at].parent) {
        if (visited[at].id == visit.id)
            return true;
    }
    return false;
}

void takeQueued(KaHvSchemaWalker& walker, std::deque<Visit>& pending, std::size_t parent)
{
    for (; !walker.ownedQueue.empty(); walker.ownedQueue.pop())
        pending.push_back({walker.ownedQueue.front(), parent});
}

} // namespace

void KaHv::walkOwnership(KaHvSchemaWalker& walker, const KaDbObjectId& start,
                         const std::function<void(const KaDbObjectId&)>& visit)
{
    std::vector<Visit> visited;
    std::deque<Visit> pending;
    takeQueued(walker, pending, kNoParent);
    // Put in front of the ids queued before the walk, so `start` is visited first; those ids have
    // no parent either.
    if (start.isValid())
        pending.push_front({start, kNoParent});
    while (!pending.empty()) {
        const Visit next = pending.front();
        pending.pop_front();
        walker.resetWalk();
        if (!next.id.isValid() || isOwnAncestor(visited, next))
            continue;
        visited.push_back(next);
        visit(next.id);
        takeQueued(walker, pending, visited.size() - 1);
    }
}
