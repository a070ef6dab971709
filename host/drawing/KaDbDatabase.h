#pragma once

#include "host/drawing/KaDb.h"
#include "host/drawing/KaDbClassMap.h"
#include "host/drawing/KaDbHandleTree.h"
#include "host/drawing/KaDbHeader.h"
#include "host/drawing/KaDbSummaryInfo.h"
#include "host/root/KaArray.h"

#include <array>
#include <vector>

class KaDbDatabaseReactor;
class KaDbFilerController;
class KaStreamBuf;

/// The file format version and maintenance release that a database counts as its own.
struct KaDbVersion {
    KaDb::DwgVersion version = KaDb::kDHL_CURRENT;
    int maintenance = 0;
};

/// The nine symbol tables, in the order the header keeps their ids.
enum class KaDbTable : std::uint8_t {
    kBlock,
    kLayer,
    kTextStyle,
    kLinetype,
    kView,
    kUcs,
    kViewport,
    kRegApp,
    kDimStyle,
};
inline constexpr std::size_t kTableCount = 9;

/// A drawing: its header, its objects by handle, its class map and descriptive data.
///
/// The database owns its objects through the stubs of its handle tree, and holds its filer controller.
/// Not thread-safe, except that loading threads may open different ids at once, and look up and make the
/// ids of handles.
class KaDbDatabase : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDbDatabase);

    /// With `buildDefaultDrawing`, the nine tables, the model and paper space blocks, layer "0", the
    /// three standard linetypes, the named objects dictionary, the scale list and the default styles and
    /// materials; else an empty database.
    explicit KaDbDatabase(bool buildDefaultDrawing = true);
    ~KaDbDatabase() override;
    KaDbDatabase(const KaDbDatabase&) = delete;
    KaDbDatabase& operator=(const KaDbDatabase&) = delete;

    /// Adds `object` at the handle seed, or at `handle` when it is given and not in use by another
    /// object. Throws `eInvalidInput` for an object already in a database or a handle in use.
    KaDbObjectId addKaDbObject(KaDbObject* object, const KaDbObjectId& owner, KaDbHandle handle = {});
    /// The id of a handle; with `create`, a new empty stub when there is none. Null for handle 0.
    KaDbObjectId getKaDbObjectId(const KaDbHandle& handle, bool create, std::int32_t xrefId = 0);
    /// Puts `object` into an empty stub and marks it loaded; throws `eInvalidInput` when the stub holds one.
    void bindObject(const KaDbObjectId& id, KaDbObject* object);
    /// Exchanges the handles of two objects of this database.
    void swapHandles(const KaDbObjectId& first, const KaDbObjectId& second);

    KaDbHandleTree& handleTree() { return tree_; }
    const KaDbHandleTree& handleTree() const { return tree_; }
    KaDbHandle handseed() const { return tree_.seed(); }
    /// Never below the highest handle + 1.
    void setHandseed(KaDbHandle seed) { tree_.setSeed(seed); }

    KaDbHeader& header() { return header_; }
    const KaDbHeader& header() const { return header_; }
    /// The stored header, with the handle seed, as the header blob of a drawing carries it.
    void dwgOutFields(KaDbDwgFiler* filer) const;
    /// On an error the header and seed are unchanged.
    void dwgInFields(KaDbDwgFiler* filer);

    KaDbObjectId tableId(KaDbTable table) const;
    /// The header variable that holds a table's id.
    static std::string_view tableVariable(KaDbTable table);
    KaDbObjectId blockTableId() const { return tableId(KaDbTable::kBlock); }
    KaDbObjectId layerTableId() const { return tableId(KaDbTable::kLayer); }
    KaDbObjectId linetypeTableId() const { return tableId(KaDbTable::kLinetype); }
    KaDbObjectId regAppTableId() const { return tableId(KaDbTable::kRegApp); }
    KaDbObjectId namedObjectsDictionaryId() const;
    KaDbObjectId modelSpaceId() const;
    KaDbObjectId paperSpaceId() const;
    KaDbObjectId byLayerLinetype() const;
    KaDbObjectId byBlockLinetype() const;
    KaDbObjectId continuousLinetype() const;
    KaTimeStamp creationTime() const;
    KaTimeStamp updateTime() const;

    KaDbClassMap& classMap() { return classMap_; }
    const KaDbClassMap& classMap() const { return classMap_; }
    const KaDbDatabaseSummaryInfo& summaryInfo() const { return summary_; }
    void setSummaryInfo(const KaDbDatabaseSummaryInfo& info);
    const KaDbAppInfo& appInfo() const { return appInfo_; }
    void setAppInfo(KaDbAppInfo info) { appInfo_ = std::move(info); }
    /// Four byte blocks that the database keeps for the application, filed as they are.
    std::array<KaBinaryData, 4>& blocks() { return blocks_; }
    const std::array<KaBinaryData, 4>& blocks() const { return blocks_; }

    /// The name offered when the drawing is saved; empty for a drawing never saved.
    const KaString& fileName() const { return fileName_; }
    void setFileName(KaString name) { fileName_ = std::move(name); }

    /// Writes the drawing to `stream` from its position. Save type 1 is ASCII DXF with reals to
    /// `precision` significant digits (16 when not above 0), which other programs open; the version
    /// and the flag do not change it. Save type 0 is the
    /// stand-in's own paged form, written from the start of the stream, which other programs do not read.
    void writeFile(KaStreamBuf* stream, int saveType, KaDb::DwgVersion version, bool, int precision);

    /// Lets go of the file the drawing was read from, so that nothing more loads from it. This stand-in
    /// reads a drawing whole and holds no input, so there is nothing to let go of.
    virtual void closeInput() {}

    KaDbFilerController* controller() const { return controller_.get(); }
    /// Holds `controller` and tells it its database.
    void setController(KaDbFilerController* controller);
    bool isLoading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }

    /// Reactors told of objects added to the database; not owned, and each must be removed before it goes.
    /// A reactor added twice is told once.
    void addReactor(KaDbDatabaseReactor* reactor);
    void removeReactor(KaDbDatabaseReactor* reactor);
    const std::vector<KaDbDatabaseReactor*>& reactors() const { return reactors_; }

    /// How the database is used from threads while it loads: 0 single-threaded, 2 loading on several.
    int multiThreadedMode() const { return multiThreadedMode_; }
    void setMultiThreadedMode(int mode) { multiThreadedMode_ = mode; }
    /// Undo recording is on unless disabled.
    bool isUndoRecordingDisabled() const { return undoRecordingDisabled_; }
    void disableUndoRecording(bool disable) { undoRecordingDisabled_ = disable; }
    /// Turns undo recording off until the matching `resumeUndoRecording`, which puts back what it was
    /// before. Pairs nest.
    void suspendUndoRecording()
    {
        suspendedUndo_.push_back(undoRecordingDisabled_);
        undoRecordingDisabled_ = true;
    }
    void resumeUndoRecording()
    {
        if (suspendedUndo_.empty())
            return;
        undoRecordingDisabled_ = suspendedUndo_.back();
        suspendedUndo_.pop_back();
    }
    const KaDbVersion& currentVersion() const { return version_; }
    void setCurrentVersion(KaDbVersion version) { version_ = version; }

    /// The names of the annotation scales in use, gathered at run time; not stored.
    const std::vector<KaString>& annotationScales() const { return annotationScales_; }
    void setAnnotationScales(std::vector<KaString> names) { annotationScales_ = std::move(names); }

    /// The last entity appended to model space that is not erased; null when there is none. Computed
    /// on first use after `updateEntLastCache`, so asking loads model space.
    KaDbObjectId entLast();
    /// Forgets the last entity, to be found again when it is next asked for.
    void updateEntLastCache() { entLastKnown_ = false; }

    /// What a component keeps with the database while it is bound to a store of revisions; null when it
    /// is not. The database holds one reference to it.
    KaRxObject* revisionState() const { return revisionState_.get(); }
    void setRevisionState(KaRxObjectPtr state) { revisionState_ = std::move(state); }

private:
    void buildDefaultDrawing();
    KaDbObjectId idAt(std::string_view name) const;

    KaDbHandleTree tree_{this};
    KaDbHeader header_;
    KaDbClassMap classMap_;
    KaDbDatabaseSummaryInfo summary_{this};
    KaDbAppInfo appInfo_;
    std::array<KaBinaryData, 4> blocks_;
    KaString fileName_;
    KaSmartPtr<KaDbFilerController> controller_;
    bool loading_ = false;
    KaRxObjectPtr revisionState_;
    std::vector<KaDbDatabaseReactor*> reactors_;
    int multiThreadedMode_ = 0;
    bool undoRecordingDisabled_ = false;
    std::vector<bool> suspendedUndo_;
    KaDbVersion version_;
    std::vector<KaString> annotationScales_;
    bool entLastKnown_ = false;
    KaDbObjectId entLast_;
};

/// Exchanges the handles of two objects of one database; throws `eInvalidInput` for objects of two.
void kadbSwapHandles(const KaDbObjectId& first, const KaDbObjectId& second);

/// Registers the runtime classes of the drawing database, parents first; `kadbTerminate` removes them.
/// Throws `eAlreadyRegistered` when they are registered already.
void kadbInitialize();
void kadbTerminate();
