#pragma once

#include "host/design/KaDgElement.h"
#include "host/root/KaRxClass.h"

#include <array>

/// The protocol extension by which an owner takes a converted element as a component. The module
/// attaches one to each class that can own components; an owner without one takes none.
class Complexity_extension : public KaRxObject {
public:
    KA_DECLARE_CLASS(Complexity_extension);

    /// Makes `child` a component of `owner`, which is of the class the extension is attached to.
    /// The caller holds `child` for the call. Host errors of the owner's add operation pass through.
    virtual void add(KaDgElement* owner, KaDgElement* child) = 0;
};

/// The extension of owners of class `Owner`; `Place` hands the child to the owner's own operation.
template <class Owner, void (*Place)(Owner&, KaDgElement*)>
class Complexity_for : public Complexity_extension {
public:
    static KaRxClass* ownerClass() { return Owner::desc(); }

    void add(KaDgElement* owner, KaDgElement* child) override { Place(static_cast<Owner&>(*owner), child); }
};

namespace Dgn7to8 {

/// The twelve extensions, in the order in which they are attached and detached. They live as long as
/// their holder, which attaches them while the module runs.
class ComplexityExtensions {
public:
    static constexpr std::size_t kCount = 12;

    /// Registers `Complexity_extension` (`KaError(eAlreadyRegistered)` when it is) and attaches the
    /// extensions; a failure part way undoes what was done.
    void attach();
    /// Detaches the extensions and unregisters the class (`KaError(eNotRegistered)` when it is not).
    void detach();

private:
    struct Row {
        KaRxClass* (*ownerClass)();
        Complexity_extension* extension;
    };
    std::array<Row, kCount> rows() const;
};

/// The owner's extension, or null when its class has none.
Complexity_extension* complexityOf(const KaDgElement* owner);
/// Places `child`, which the caller holds, into `owner`; an owner without the extension throws
/// `KaError_NotThatKindOfClass`.
void placeInto(KaDgElement* owner, KaDgElement* child);

} // namespace Dgn7to8
