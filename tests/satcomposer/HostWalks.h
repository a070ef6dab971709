#pragma once

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <cstddef>

namespace test {

// Steps a host walk from a null start until it comes back, at most `limit` times; calls `visit` for
// each element met. A damaged model may hold chains that never come back to where they began.
template <class I, class Next, class Visit>
void walkSome(std::size_t limit, Next next, Visit visit)
{
    I* current = nullptr;
    I* first = next(nullptr, current);
    if (!first)
        return;
    visit(first);
    current = nullptr;
    while (limit-- > 0) {
        next(first, current);
        if (!current || current == first)
            return;
        visit(current);
    }
}

/// Walks a model the way a host does: bodies, shells, faces with their loops, coedges and vertices,
/// edges with their coedges, and the subentity paths, all through the `KaIBr` interfaces.
inline void walkThroughHost(const ACIS::File& file)
{
    const std::size_t limit = 4 * file.size() + 16;
    KaIBrFile* root = const_cast<ACIS::File&>(file).getIBr();
    int type = 0;
    int id = 0;
    walkSome<KaIBrBrep>(
        limit, [&](auto s, auto& c) { return root->next(s, c); }, [](KaIBrBrep*) {});
    walkSome<KaIBrShell>(
        limit, [&](auto s, auto& c) { return root->next(s, c); },
        [&](KaIBrShell* shell) {
            walkSome<KaIBrFace>(
                limit, [&](auto s, auto& c) { return shell->next(s, c); }, [](KaIBrFace*) {});
        });
    walkSome<KaIBrFace>(
        limit, [&](auto s, auto& c) { return root->next(s, c); },
        [&](KaIBrFace* face) {
            face->getSubentPath(type, id);
            walkSome<KaIBrLoop>(
                limit, [&](auto s, auto& c) { return face->next(s, c); },
                [&](KaIBrLoop* loop) {
                    walkSome<KaIBrCoedge>(
                        limit, [&](auto s, auto& c) { return loop->next(s, c); },
                        [&](KaIBrCoedge* coedge) { loop->find(coedge->getEdge()); });
                    walkSome<KaIBrVertex>(
                        limit, [&](auto s, auto& c) { return loop->next(s, c); }, [](KaIBrVertex*) {});
                });
        });
    walkSome<KaIBrEdge>(
        limit, [&](auto s, auto& c) { return root->next(s, c); },
        [&](KaIBrEdge* edge) {
            root->setSubentPath(2, edge->getSubentPath(type, id) == eOk ? id : 0);
            walkSome<KaIBrCoedge>(
                limit, [&](auto s, auto& c) { return edge->next(s, c); }, [](KaIBrCoedge*) {});
        });
    // Each step around a vertex scans the model, so only the first few are taken.
    walkSome<KaIBrVertex>(
        limit, [&](auto s, auto& c) { return root->next(s, c); },
        [&](KaIBrVertex* vertex) {
            walkSome<KaIBrEdge>(
                4, [&](auto s, auto& c) { return vertex->next(s, c); }, [](KaIBrEdge*) {});
        });
}

} // namespace test
