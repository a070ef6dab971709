/*
 * Finds where two commit histories meet and tests ancestry, both by following the parents read
 * from the storage. findMergeBase seeds one Search with the two start commits; its sides take
 * turns expanding a level and share the visited map, so a parent already marked with the other
 * side is the meeting point. The links in that map then give the paths back to the starts.
 * isAncestor walks depth first with a set of its own and stops at the first match.
 */
#include "hv/revision/MergeBase.h"

#include "hv/revision/StoreSteps.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

namespace {

struct Reached {
    KaHvDigest link; // the commit through which it was reached; null for a start commit
    std::uint8_t side = 0;
};

using Visited = std::map<KaHvDigest, Reached>;

// Appends `from` and the chain of links back to its start commit: each link is a descendant of the
// commit before it, so the path runs oldest first.
void appendChain(const Visited& visited, KaHvDigest from, std::vector<KaHvDigest>& path)
{
    // A start commit's null link ends the walk; the step bound ends it even if the links formed a
    // loop.
    for (std::size_t steps = 0; !from.isNull() && steps <= visited.size(); ++steps) {
        path.push_back(from);
        from = visited.at(from).link;
    }
}

void publish(const std::vector<KaHvDigest>& path, KaArray<KaHvDigest>* target)
{
    if (target)
        for (const KaHvDigest& digest : path)
            target->push_back(digest);
}

struct Search {
    KaHvStorage& storage;
    Visited visited;
    std::deque<KaHvDigest> queues[2];
    KaArray<KaHvDigest>* paths[2];

    void met(const KaHvDigest& parent, const KaHvDigest& child, std::uint8_t side)
    {
        // The parent's entry carries the other side's link, so this side's path starts with the
        // parent by hand and goes on from the child. With A and C both children of B, side 0
        // records B through A; side 1 then reaches B from C and publishes B, C for itself and B, A
        // for side 0.
        std::vector<KaHvDigest> own{parent}, other;
        appendChain(visited, child, own);
        appendChain(visited, parent, other);
        publish(own, paths[side]);
        publish(other, paths[1 - side]);
    }

    // Expands one whole level of a side; true when the sides met.
    bool advanceMergeBaseSearch(std::uint8_t side, KaHvDigest& base)
    {
        std::deque<KaHvDigest> next;
        for (const KaHvDigest& commit : queues[side]) {
            for (const KaHvDigest& parent : readCommit(storage, commit).info.parents) {
                const auto found = visited.find(parent);
                if (found == visited.end()) {
                    // The first link to reach a commit stays, and a second arrival from the same
                    // side is skipped.
                    visited.emplace(parent, Reached{commit, side});
                    next.push_back(parent);
                } else if (found->second.side != side) {
                    base = parent;
                    met(parent, commit, side);
                    return true;
                }
            }
        }
        queues[side] = std::move(next);
        return false;
    }
};

} // namespace

bool findMergeBase(KaHvStorage* storage, const KaHvDigest& first, const KaHvDigest& second, KaHvDigest& base,
                   KaArray<KaHvDigest>* firstPath, KaArray<KaHvDigest>* secondPath)
{
    if (first == second) {
        base = first;
        publish({first}, firstPath);
        publish({first}, secondPath);
        return true;
    }
    Search search{*storage, {}, {{first}, {second}}, {firstPath, secondPath}};
    // Both starts are marked before the search, so a start that is an ancestor of the other can
    // itself be the base, with a path of one commit.
    search.visited.emplace(first, Reached{{}, 0});
    search.visited.emplace(second, Reached{{}, 1});
    // A side whose queue has run empty does nothing in its turn while the other goes on.
    while (!search.queues[0].empty() || !search.queues[1].empty()) {
        if (search.advanceMergeBaseSearch(0, base) || search.advanceMergeBaseSearch(1, base))
            return true;
    }
    return false;
}

bool isAncestor(KaHvStorage& storage, const KaHvDigest& ancestor, const KaHvDigest& commit)
{
    std::set<KaHvDigest> seen{commit};
    std::vector<KaHvDigest> pending{commit};
    while (!pending.empty()) {
        const KaHvDigest current = pending.back();
        pending.pop_back();
        if (current == ancestor)
            return true;
        for (const KaHvDigest& parent : readCommit(storage, current).info.parents)
            if (seen.insert(parent).second)
                pending.push_back(parent);
    }
    return false;
}
