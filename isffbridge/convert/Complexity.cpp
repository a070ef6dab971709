/*
 * Lets an owner take a converted element as a component without the caller knowing the owner's
 * class. Each owner class gets an extension object that calls that class's own add operation, and
 * placeInto finds it through the host's class registry. The extensions work only between attach
 * and detach: before and after, complexityOf gives null and placeInto throws. Attaching is all or
 * nothing, since a failure part way takes back the rows already done.
 */
#include "isffbridge/convert/Complexity.h"

#include "common/ScopeGuard.h"
#include "host/design/Classes.h"
#include "host/design/Implementation.h"

KA_DEFINE_CLASS(Complexity_extension, KaRxObject);

namespace {

void addToComplex(KaDgComplexElement& owner, KaDgElement* child)
{
    // Components go in through the implementation object, so an owner whose implementation is
    // missing or of another class is refused with the same error as an owner without an extension.
    auto* complex = dynamic_cast<CDGComplexGeneral*>(owner.implementation());
    if (!complex)
        throw KaError_NotThatKindOfClass(owner.isA(), Complexity_extension::desc());
    complex->addItem(child);
}

// Complexity_for needs a function that takes the exact owner class. This one supplies it for
// solids and surfaces and forwards to the shared code for their common base.
template <class Owner>
void addToSolid(Owner& owner, KaDgElement* child)
{
    addToComplex(owner, child);
}

void addToModel(KaDgModel& owner, KaDgElement* child)
{
    owner.addElement(child);
}

template <class Cell>
void addToCell(Cell& owner, KaDgElement* child)
{
    owner.addElement(KaSmartPtr<KaDgElement>(child));
}

template <class Owner>
void addByAdd(Owner& owner, KaDgElement* child)
{
    owner.add(child);
}

using Complexity_solid = Complexity_for<KaDgSolid, addToSolid<KaDgSolid>>;
using Complexity_surface = Complexity_for<KaDgSurface, addToSolid<KaDgSurface>>;
using Complexity_model = Complexity_for<KaDgModel, addToModel>;
using Complexity_cell2d = Complexity_for<KaDgCellHeader2d, addToCell<KaDgCellHeader2d>>;
using Complexity_cell3d = Complexity_for<KaDgCellHeader3d, addToCell<KaDgCellHeader3d>>;
using Complexity_complexShape = Complexity_for<KaDgComplexShape, addByAdd<KaDgComplexShape>>;
using Complexity_complexString = Complexity_for<KaDgComplexString, addByAdd<KaDgComplexString>>;
using Complexity_textNode2d = Complexity_for<KaDgTextNode2d, addByAdd<KaDgTextNode2d>>;
using Complexity_textNode3d = Complexity_for<KaDgTextNode3d, addByAdd<KaDgTextNode3d>>;
using Complexity_sharedCellDefinition =
    Complexity_for<KaDgSharedCellDefinition, addByAdd<KaDgSharedCellDefinition>>;
using Complexity_rasterHeader2d = Complexity_for<KaDgRasterHeader2d, addByAdd<KaDgRasterHeader2d>>;
using Complexity_rasterHeader3d = Complexity_for<KaDgRasterHeader3d, addByAdd<KaDgRasterHeader3d>>;

// One object of each: they hold no state, so every module may share them.
template <class Extension>
Complexity_extension* extensionObject()
{
    // The object is created on the first call and lives until the program ends, so the pointers in
    // the rows stay good however often the table is rebuilt.
    static KaStaticRxObject<Extension> object;
    return &object;
}

} // namespace

namespace Dgn7to8 {

// A row holds the function that yields the owner class and not the class itself, so the class is
// looked up when the row is used. An owner class that is registered or dropped between attach and
// detach is therefore seen in its current state.
std::array<ComplexityExtensions::Row, ComplexityExtensions::kCount> ComplexityExtensions::rows() const
{
#define COMPLEXITY_ROW(Extension)                                                                            \
    Row                                                                                                      \
    {                                                                                                        \
        &Extension::ownerClass, extensionObject<Extension>()                                                 \
    }
    return {COMPLEXITY_ROW(Complexity_solid),          COMPLEXITY_ROW(Complexity_surface),
            COMPLEXITY_ROW(Complexity_model),          COMPLEXITY_ROW(Complexity_cell2d),
            COMPLEXITY_ROW(Complexity_cell3d),         COMPLEXITY_ROW(Complexity_complexShape),
            COMPLEXITY_ROW(Complexity_complexString),  COMPLEXITY_ROW(Complexity_textNode2d),
            COMPLEXITY_ROW(Complexity_textNode3d),     COMPLEXITY_ROW(Complexity_sharedCellDefinition),
            COMPLEXITY_ROW(Complexity_rasterHeader2d), COMPLEXITY_ROW(Complexity_rasterHeader3d)};
#undef COMPLEXITY_ROW
}

void ComplexityExtensions::attach()
{
    // Registration comes first because the extensions are attached under this class's descriptor.
    // It also stands before the guard, so when it throws for a class already registered, that
    // registration is left alone.
    Complexity_extension::rxInit();
    std::size_t done = 0;
    const auto table = rows();
    auto undo = halvex::ScopeGuard([&] {
        // Counts back over the finished rows only. If the fifth owner class is missing, done is 4,
        // and rows 3, 2, 1 and 0 are detached before the protocol class is unregistered.
        while (done > 0) {
            const Row& row = table[--done];
            if (KaRxClass* owner = row.ownerClass())
                owner->delX(Complexity_extension::desc());
        }
        Complexity_extension::rxUninit();
    });
    for (; done < table.size(); ++done) {
        KaRxClass* owner = table[done].ownerClass();
        // A missing owner class means that the host classes are not registered yet, so the whole
        // attach fails instead of leaving that owner unable to take components.
        if (!owner)
            throw KaError(eNotRegistered);
        owner->addX(Complexity_extension::desc(), table[done].extension);
    }
    // From here on the extensions stay attached; without the dismissal the guard would detach them
    // on return.
    undo.dismiss();
}

void ComplexityExtensions::detach()
{
    // Unlike attach, this passes over owner classes that are gone, so the remaining ones are still
    // detached. When the protocol class itself is not registered, every row is skipped and the
    // error comes from unregistering.
    for (const Row& row : rows())
        if (KaRxClass* owner = row.ownerClass(); owner && Complexity_extension::desc())
            owner->delX(Complexity_extension::desc());
    // Unregistering comes last, since the loop needs the descriptor to name what it detaches.
    Complexity_extension::rxUninit();
}

Complexity_extension* complexityOf(const KaDgElement* owner)
{
    // The descriptor is null while the protocol is not registered, and there is then nothing to
    // query for.
    if (!owner || !Complexity_extension::desc())
        return nullptr;
    // Only this module attaches extensions of this protocol, and each is a `Complexity_extension`.
    return static_cast<Complexity_extension*>(owner->queryX(Complexity_extension::desc()));
}

void placeInto(KaDgElement* owner, KaDgElement* child)
{
    Complexity_extension* extension = complexityOf(owner);
    if (!extension)
        throw KaError_NotThatKindOfClass(owner ? owner->isA() : nullptr, Complexity_extension::desc());
    extension->add(owner, child);
}

} // namespace Dgn7to8
