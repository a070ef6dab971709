#pragma once

#include "satcomposer/core/SCError.h"

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

namespace ACIS {

class Attrib;
class Body;
class Coedge;
class Edge;
class ENTITY;
class Face;
class File;
class Loop;
class Lump;
class Shell;
class SubShell;
class Vertex;
class Wire;

/// Checks the links of a model's topology and reports each fault to the sink. It never changes the
/// model. "Empty shell" and "Bad_vertex_edge_connection" are warnings; the first other fault ends the
/// check with `SCException` 11, and any other failure inside it with `SCException` 6. The check neither
/// owns the File nor the sink, which must outlive it. One object serves one run, on one thread.
class AcisTopologyCheck {
public:
    AcisTopologyCheck() = default;
    /// The sink may be null: faults then end the check unreported.
    AcisTopologyCheck(const File* file, SCAuditInfo* sink) : file_(file), sink_(sink) {}

    void CheckTopology();

    /// The message buffer of the coded faults: it holds the text of the last one reported. One per
    /// thread, so that checks of models on other threads do not write into it.
    static thread_local KaString strDefErrorMsg;

    void CheckBody(const Body* body);
    void CheckLump(const Lump* lump);
    void CheckShell(const Shell* shell);
    void CheckSubShell(const SubShell* subshell);
    void CheckFace(const Face* face);
    void CheckLoop(const Loop* loop);
    void CheckCoedge(const Coedge* coedge);
    void CheckEdge(const Edge* edge);
    void CheckVertex(const Vertex* vertex);
    void CheckWire(const Wire* wire);
    void CheckAttributes(const ENTITY* entity);
    void CheckChildEntity(const ENTITY* entity);

    /// Code 0 keeps `message`; the others take the text of their code.
    void AddError(long code, const KaString& subject, KaString& message, bool noThrow);
    void RiseChildConnErr(const KaString& ownerKind, long ownerNumber);
    bool CheckEdgesVertex(const Vertex* vertex, const Edge* edge) const;
    bool CheckPartner(const Vertex* vertex, const Edge* edge, const Coedge* coedge) const;
    void GetCoedges(const ENTITY* wire, std::vector<const Coedge*>& coedges) const;

private:
    void checkRecord(const ENTITY* entity);
    long number(const ENTITY* entity) const;
    KaString subject(const char* kind, const ENTITY* entity) const;
    void fault(long code, const char* kind, const ENTITY* entity);
    void message(const char* kind, const ENTITY* entity, const KaString& text, bool warning = false);
    std::size_t limit() const;
    template <class T, class Next>
    bool chainHolds(const T* first, const ENTITY* wanted, int walk, Next next);
    bool linkedFrom(const Wire* wire, const Coedge* wanted);

    // The kinds of walk whose members `chains_` keeps.
    enum Walk { kChain, kFullWalk, kLinked };

    const File* file_ = nullptr;
    SCAuditInfo* sink_ = nullptr;
    std::int32_t offset_ = 0;
    // The members of each chain asked about, by its first element and the kind of walk.
    std::map<std::pair<const void*, int>, std::unordered_set<const void*>> chains_;
};

} // namespace ACIS
