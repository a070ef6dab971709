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

template <class Member>
typename Member::T* firstInTree(const SubShell* sub, int depth, std::size_t limit)
{
    if (!sub || depth > halvex::kMaxNesting)
        return nullptr;
    if (auto* found = Member::own(*sub))
        return found;
    std::size_t steps = limit;
    for (const SubShell* child = sub->GetChildSubShell(); child && steps-- > 0; child = child->GetNext())
        if (auto* found = firstInTree<Member>(child, depth + 1, limit))
            return found;
    return nullptr;
}

template <class Member>
typename Member::T* firstInSiblings(const SubShell* first, std::size_t limit)
{
    std::size_t steps = limit;
    for (const SubShell* sub = first; sub && steps-- > 0; sub = sub->GetNext())
        if (auto* found = firstInTree<Member>(sub, 0, limit))
            return found;
    return nullptr;
}

// After the own chain: the children of the member's subshell, then the siblings that follow it and
// those of each parent in turn.
template <class Member>
typename Member::T* nextInShell(const Shell* shell, const SubShell* sub, std::size_t limit)
{
    if (!shell)
        return nullptr;
    const SubShell* list = sub ? sub->GetChildSubShell() : shell->GetSubShell();
    for (std::size_t levels = limit; levels-- > 0;) {
        if (auto* found = firstInSiblings<Member>(list, limit))
            return found;
        if (!sub)
            return nullptr;
        list = sub->GetNext();
        sub = sub->GetParent();
    }
    return nullptr;
}

} // namespace

Face* SubShell::GetSubshellFace() const
{
    return firstInTree<FaceMember>(this, 0, GetFile()->size());
}

Wire* SubShell::GetSubshellWire() const
{
    return firstInTree<WireMember>(this, 0, GetFile()->size());
}

Wire* Shell::GetShellWire() const
{
    if (Wire* own = GetWire())
        return own;
    return firstInSiblings<WireMember>(GetSubShell(), GetFile()->size());
}

Wire* Wire::NextWire() const
{
    if (Wire* next = GetNext())
        return next;
    return nextInShell<WireMember>(entity_cast<const Shell>(GetEntity()), GetSubshell(), GetFile()->size());
}

Face* Face::NextFace() const
{
    if (Face* next = GetNext())
        return next;
    return nextInShell<FaceMember>(GetShell(), GetSubshell(), GetFile()->size());
}

} // namespace ACIS
