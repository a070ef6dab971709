// Walks over the subshell tree of a shell. The tree is read from a file, so every walk is bounded by
// the size of the model and the depth of the tree by the nesting limit.

#include "satcomposer/core/Topology.h"

#include "common/Limits.h"
#include "satcomposer/core/File.h"

namespace ACIS {

namespace {

struct FaceMember {
    using T = Face;
    static Face* own(const SubShell& s) { return s.GetFace(); }
};

struct WireMember {
    using T = Wire;
    static Wire* own(const SubShell& s) { return s.GetWire(); }
};

// Every walk shares one budget of steps: a walk over a tree visits each subshell once and climbs to each
// parent once, but chains read from a file may lead back into the tree and make a walk of its paths
// explode.
std::size_t budgetOf(const File& file)
{
    return 2 * file.size();
}

template <class Member>
typename Member::T* firstInTree(const SubShell* sub, int depth, std::size_t& steps)
{
    if (!sub || depth > halvex::kMaxNesting)
        return nullptr;
    if (auto* found = Member::own(*sub))
        return found;
    for (const SubShell* child = sub->GetChildSubShell(); child && steps > 0; child = child->GetNext()) {
        --steps;
        if (auto* found = firstInTree<Member>(child, depth + 1, steps))
            return found;
    }
    return nullptr;
}

template <class Member>
typename Member::T* firstInSiblings(const SubShell* first, std::size_t& steps)
{
    for (const SubShell* sub = first; sub && steps > 0; sub = sub->GetNext()) {
        --steps;
        if (auto* found = firstInTree<Member>(sub, 0, steps))
            return found;
    }
    return nullptr;
}

// After the own chain: the children of the member's subshell, then the siblings that follow it and
// those of each parent in turn.
template <class Member>
typename Member::T* nextInShell(const Shell* shell, const SubShell* sub, std::size_t steps)
{
    if (!shell)
        return nullptr;
    const SubShell* list = sub ? sub->GetChildSubShell() : shell->GetSubShell();
    while (steps > 0) {
        if (auto* found = firstInSiblings<Member>(list, steps))
            return found;
        // The siblings may have spent the last step; climbing takes one more.
        if (!sub || steps == 0)
            return nullptr;
        --steps;
        list = sub->GetNext();
        sub = sub->GetParent();
    }
    return nullptr;
}

} // namespace

Face* SubShell::GetSubshellFace() const
{
    std::size_t steps = budgetOf(*GetFile());
    return firstInTree<FaceMember>(this, 0, steps);
}

Wire* SubShell::GetSubshellWire() const
{
    std::size_t steps = budgetOf(*GetFile());
    return firstInTree<WireMember>(this, 0, steps);
}

Wire* Shell::GetShellWire() const
{
    if (Wire* own = GetWire())
        return own;
    std::size_t steps = budgetOf(*GetFile());
    return firstInSiblings<WireMember>(GetSubShell(), steps);
}

Wire* Wire::NextWire() const
{
    if (Wire* next = GetNext())
        return next;
    return nextInShell<WireMember>(entity_cast<const Shell>(GetEntity()), GetSubshell(),
                                   budgetOf(*GetFile()));
}

Face* Face::NextFace() const
{
    if (Face* next = GetNext())
        return next;
    return nextInShell<FaceMember>(GetShell(), GetSubshell(), budgetOf(*GetFile()));
}

} // namespace ACIS
