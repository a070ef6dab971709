#pragma once

#include "host/design/KaDgModel.h"
#include "host/design/KaIsffBridgeModule.h"
#include "isffbridge/convert/CDGFile7.h"
#include "isffbridge/convert/Complexity.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/convert/Dispatch.h"

#include <vector>

/// What one read keeps for its passes; saved around every read so that a nested read finds its own.
struct KaIsffBridgeModuleContent {
    KaArray<int> assocRecordIndices;
    KaArray<KaDgElementId> tagElementIds;
};

/// The module object: converts version 7 designs into the host's design database. Calls must not
/// overlap in time; a read may start another read on the same thread.
class KaIsffBridgeModuleImpl : public KaIsffBridgeModule {
public:
    /// Loads "HN_Db" unless it is loaded, then attaches the placement extensions; a missing owner class
    /// throws `KaError(eNotRegistered)`.
    void initApp() override;
    void uninitApp() override;
    /// Both forms: a design without a control block throws `KaError(eInvalidInput)` before the
    /// database is initialised. Any host error leaves as a plain `KaError` of the same code.
    void readFile(KaDgDatabase* database, KaString path) override;
    void readFile(KaDgDatabase* database, KaSmartPtr<KaStreamBuf>& stream) override;
    /// Designs are not written: always `KaError(eNotImplemented)`.
    void writeFile(KaDgDatabase* database, KaString path) override;
    void fillCellHeader(KaSmartPtr<KaDgCellHeader3d> cell, KaBinaryData& bytes) override;

    /// Converts the records of `list` into `owner`, depth first; an owner that takes no components
    /// takes none of them.
    void _convertV7RecList(const KaSmartPtr<KaDgDatabase>& database, Dgn7to8::DG7Context& context,
                           I_dgRecordsList* list, const KaSmartPtr<KaDgElement>& owner);
    /// The element that the record's sub-records go into, or null.
    KaSmartPtr<KaDgElement> _convertV7Element(const KaSmartPtr<KaDgDatabase>& database,
                                              Dgn7to8::DG7Context& context, I_dgRecHeader* record,
                                              const KaSmartPtr<KaDgElement>& owner);

    /// Notes the top-level dimensions and multilines with associative points, and the tags whose origin
    /// is tied to an element.
    void fillAssociationArray(I_dgRecordsList* records);
    /// The same, in a walk that also gives the indices of the table entries (66) and of empty slots,
    /// the only records that the other design-wide steps look at.
    void fillAssociationArray(I_dgRecordsList* records, std::vector<unsigned>& tableEntries);
    /// Places the noted associative points where their associations lead, once every element exists.
    /// A dimension or multiline whose point cannot be resolved is erased.
    void recalculateAssociativePoints(Dgn7to8::DG7Context& context, I_dgRecordsList* records,
                                      KaSmartPtr<KaDgDatabase> database);

    /// The per-read state: records whose associative points are resolved after conversion, and the
    /// converted tags, in conversion order.
    KaArray<int> m_assocRecordIndices;
    KaArray<KaDgElementId> m_tagElementIds;

private:
    template <class Load>
    void read(KaDgDatabase* database, Load load);
    void prepareToReadFile();
    void endOfReadFile();
    void writeToBsg(CDGFile7& file, KaSmartPtr<KaDgDatabase> database);
    void _initDefaultV7Design(KaSmartPtr<KaDgDatabase> database, Dgn7to8::DG7Context& context,
                              CDGFile7& file);
    void addSymbolPatternDependency(Dgn7to8::DG7Context& context, KaSmartPtr<KaDgDatabase> database);
    void addReferenceOrderComponent(Dgn7to8::DG7Context& context, KaSmartPtr<KaDgDatabase> database);
    void addTagReactors();
    /// Breaks the shared cell references inside smart solids into their objects.
    void updateSmartSolidsAfterLoading(Dgn7to8::DG7Context& context);
    /// Moves what may not stay inside a surface or solid out into its owner.
    void updateSolidsAndSurfacesAfterLoading(Dgn7to8::DG7Context& context);
    /// Level, display header, linkages and patterns; null where the record's sub-records go nowhere.
    KaSmartPtr<KaDgElement> applyCommonSteps(Dgn7to8::DG7Context& context, I_dgRecHeader* record,
                                             KaSmartPtr<KaDgElement> element,
                                             const Dgn7to8::ConvertCall& call);

    /// What the records of one list share. The active model as the last record found it: opening the
    /// model again gives that same object while the database names it, it keeps its id and it is not
    /// erased, so a record's steps open it anew only when one of these changed. The placement
    /// extension of the list's owner, null outside a list's walk.
    struct ListSteps {
        KaSmartPtr<KaDgElement> activeElement;
        const KaDgModel* activeModel = nullptr;
        Complexity_extension* ownerPlacement = nullptr;
        /// The model of the database's active model id, opened again if need be.
        const KaDgModel& modelOf(const KaDgDatabase& database);
    };

    /// `_convertV7Element`, which also gives the association id that the record carries (0 for none)
    /// wherever it gives an element.
    KaSmartPtr<KaDgElement> convertElement(const KaSmartPtr<KaDgDatabase>& database,
                                           Dgn7to8::DG7Context& context, I_dgRecHeader* record,
                                           const KaSmartPtr<KaDgElement>& owner, AssociationId& association,
                                           ListSteps& steps);
    /// Whether the read is done with the top-level record at `index`, which carries `association`, once
    /// it is converted.
    bool releasableAfterConversion(const I_dgRecHeader& record, unsigned index,
                                   AssociationId association) const;

    /// The records list of the read in progress, whose top-level records go once converted when no
    /// later step reads them again; null outside a read.
    CIsffRecordsList* m_releasedOnceConverted = nullptr;
    Dgn7to8::ComplexityExtensions extensions_;
    KaSmartPtr<KaRxModule> m_pDgnModule;
    std::vector<KaIsffBridgeModuleContent> m_contentStack;
};
