// Makes a drawing of N lines and takes it through the steps of its history, printing each step's time.

#include "examples/Example.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaEdCommand.h"
#include "host/root/KaRxDynamicLinker.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/KaHvCommands.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqliteStorage.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <tuple>

namespace {

// Times a drawing of lines on its way through XML export and import, a revision repository and a
// DXF export. `history` prepares the drawing and hands `repositoryHistory` three callables that
// import, check out and open a storage, so the same steps run over a repository file and, on
// request, over SQLite. Each stage needs the state the one before it left in the drawing and the
// repository. Results are checked between the timings, and a mismatch throws, which ends the run.
void addLines(KaDbDatabase& database, int count)
{
    const auto space = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
    for (int i = 0; i < count; ++i) {
        auto line = kaCreate<KaDbLine>();
        line->startPoint = {double(i), 0, 0};
        line->endPoint = {double(i), 1, 0};
        space->appendKaDbEntity(line.get());
    }
}

void runCommand(const wchar_t* name, KaDbDatabase& database, std::vector<KaString> answers)
{
    KaDbCommandContext context(&database);
    // The answers are queued before the command runs, in the order in which it will ask for them.
    for (auto& answer : answers)
        context.userIO()->addAnswer(std::move(answer));
    kaedRegCmds()->lookupCmd(name)->execute(&context);
}

template <class Step>
void timed(const std::string& name, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    // If the step throws, the line below is never reached, so a failed step prints no time.
    step();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::cout << name << '\t' << elapsed.count() << '\n';
}

// The day the commits are dated, so that two runs store the same history.
constexpr std::uint32_t kJulianDay = 2461000;

using Lines = std::map<std::uint64_t, std::tuple<double, double, double, double>>;

// The lines of model space by handle: what a checkout must give back.
Lines linesOf(KaDbDatabase& database)
{
    Lines lines;
    const auto space = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
    for (const KaDbObjectId& id : space->entityIds(true)) {
        // Entities that are not lines are skipped. The map is ordered by handle, so two drawings
        // compare equal whatever the order of their entities.
        if (const auto line = kadbOpen<KaDbLine>(id))
            lines[id.handle().value()] = {line->startPoint.x, line->startPoint.y, line->endPoint.x,
                                          line->endPoint.y};
    }
    return lines;
}

// Moves every `step`-th line of model space, starting at `first`, by `by` along x.
void moveLines(KaDbDatabase& database, std::size_t first, std::size_t step, double by)
{
    const auto space = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
    const std::vector<KaDbObjectId> ids = space->entityIds(true);
    for (std::size_t i = first; i < ids.size(); i += step) {
        const auto line = kaCast<KaDbLine>(ids[i].openObject(KaDb::kForWrite));
        // The coordinate is written straight into a public field, with no setter to make this
        // call, so it has to come before the change.
        line->assertWriteEnabled();
        line->startPoint.x += by;
    }
}

KaHvCommitInfo noteOf(const wchar_t* text)
{
    return KaHvCommitInfo(text, L"hv_history", KaTimeStamp(kJulianDay, 0), nullptr);
}

// The depth of the chains of differences that compaction leaves.
constexpr unsigned short kCompactionDepth = 50;

// Sends the commits from `from` to the tip of "main" as a patch to a label "received" that stands at
// `from`, in the repository that `storage` writes; the label must arrive at the tip.
void sendPatch(KaDbDatabase& drawing, KaHvStorage* storage, const KaHvDigest& from)
{
    KaHvDigest tip, received;
    // The target is read through the drawing, while the result further down is read through
    // `storage`, so the comparison also shows that both see the same repository.
    KaHvRevisionControl::getBranchTip(&drawing, L"main", tip, nullptr);
    // The label has to stand at the commit the patch starts from before the patch is applied to
    // it.
    KaHvRevisionControl::resetBranch(storage, L"received", from);
    const KaSmartPtr<KaStreamBuf> patch = KaHvRevisionControl::makePatch(storage, from, tip);
    patch->rewind();
    KaHvRevisionControl::applyPatch(storage, patch.get(), L"received");
    KaHvRevisionControl::getBranchTip(storage, L"received", received, nullptr);
    if (received != tip)
        throw std::runtime_error("the patch did not bring its label to the tip");
}

// Imports the drawing into a repository, commits on two branches, merges them, reads the history
// back, compacts it, sends it as a patch and checks out the tip of "main" and the label the patch
// moved, which must be the drawing as merged. `storage` gives a storage that writes into the
// repository. The steps are named after `kind`.
template <class Import, class Checkout, class Storage>
void repositoryHistory(const std::string& kind, KaDbDatabase& drawing, Import import, Checkout checkout,
                       Storage storage)
{
    const auto step = [&](const char* name) { return kind + " " + name; };
    timed(step("import"), [&] { import(drawing); });
    KaHvDigest imported;
    // Kept before anything else is committed: this first commit is the base from which the patch
    // is made later.
    KaHvRevisionControl::getBranchTip(&drawing, L"main", imported, nullptr);
    // Done outside `timed`, so that the figure covers the commit alone.
    moveLines(drawing, 0, 10, 0.5);
    timed(step("commit"),
          [&] { KaHvRevisionControl::commit(&drawing, noteOf(L"moved"), L"", nullptr, nullptr); });
    timed(step("branch"), [&] {
        KaHvRevisionControl::switchBranch(&drawing, L"main", L"feature", nullptr, false);
        moveLines(drawing, 5, 10, 0.25);
        KaHvRevisionControl::commit(&drawing, noteOf(L"feature"), L"feature", nullptr, nullptr);
        KaHvRevisionControl::switchBranch(&drawing, L"main", L"main", nullptr, false);
    });
    // Main needs a commit of its own after the branch point; with it the two branches have
    // diverged and the merge has two sides to join.
    moveLines(drawing, 1, 10, 2);
    KaHvRevisionControl::commit(&drawing, noteOf(L"main"), L"", nullptr, nullptr);
    timed(step("merge"), [&] {
        KaArray<KaDbHandle> conflicts;
        KaHvRevisionControl::merge(&drawing, conflicts, kTargetWins, L"feature", false);
        KaHvDigest feature;
        KaHvRevisionControl::getBranchTip(&drawing, L"feature", feature, nullptr);
        // The merge changes the drawing and this commit records it. The tip of "feature" is passed
        // along so that the commit is tied to both branches.
        KaHvRevisionControl::commit(&drawing, noteOf(L"merged"), L"", &feature, nullptr);
    });
    timed(step("log"), [&] {
        KaHvBranchMap branches;
        KaHvRevisionControl::getBranchList(&drawing, branches);
        // Holds only at this point: "main" and "feature" exist, and the label "received" is added
        // later by `sendPatch`.
        if (branches.size() != 2)
            throw std::runtime_error("the repository does not hold the two branches");
        KaHvDigest tip;
        KaHvCommitInfo info;
        KaHvRevisionControl::getBranchTip(&drawing, L"main", tip, &info);
        std::size_t commits = 0;
        // Follows first parents until a commit has none. From "merged" that takes three steps, by
        // way of two commits to "imported", so `commits` ends at 3 and `info` holds the first
        // commit.
        for (; !info.parents.empty(); ++commits)
            info = KaHvRevisionControl::getCommitInfo(&drawing, info.parents[0]);
        if (commits != 3 || info.textA != KaString(L"imported"))
            throw std::runtime_error("the history of main is not the one committed");
    });
    // Runs before the patch and the checkouts, so that these read the history in its compacted
    // form.
    timed(step("compaction"),
          [&] { KaHvRevisionControl::compressRevisionData(&drawing, kCompactionDepth, false); });
    // The drawing writes no more: a storage of its own over a repository file saves it meanwhile.
    timed(step("patch"), [&] { sendPatch(drawing, storage().get(), imported); });
    // Keeps the checkout of "main" alive: the callables also store their result in one shared
    // variable, which the checkout of "received" below overwrites.
    KaSmartPtr<KaDbDatabase> copy;
    timed(step("checkout"), [&] { copy = checkout(L"main"); });
    if (linesOf(*copy) != linesOf(drawing) || linesOf(*checkout(L"received")) != linesOf(drawing))
        throw std::runtime_error("the checkout of " + kind + " differs from the drawing committed");
}

void history(const std::filesystem::path& folder, int objects, bool storage)
{
    kadbInitialize();
    // Held to the end of the function and declared before the databases, so they are destroyed
    // first. The commands are looked up only after this load.
    const auto module = karxDynamicLinker()->loadModule(L"HX_Hv");
    std::filesystem::create_directories(folder);
    const KaString xml((folder / "drawing.xml").string());

    KaDbDatabase drawing;
    addLines(drawing, objects);
    // A recognisable value, which the check after the XML import looks for.
    drawing.header().put("MENUNAME", KaString(L"hv_history"));
    timed("xml export", [&] { runCommand(L"HVSAVE", drawing, {xml}); });
    const KaString data((folder / "drawing-data.xml").string());
    timed("xml data export", [&] { runCommand(L"XMLSAVE", drawing, {L"", data}); });

    KaDbDatabase imported(false);
    timed("xml import", [&] {
        // The path is set on the command object instead of being queued as an answer. This relies
        // on the lookup inside `runCommand` finding the same object again.
        auto* load = dynamic_cast<_hvload_cmd*>(kaedRegCmds()->lookupCmd(L"HVLOAD"));
        load->setPath(xml);
        runCommand(L"HVLOAD", imported, {});
    });
    if (imported.header().get<KaString>("MENUNAME") != L"hv_history" ||
        imported.handseed() != drawing.handseed())
        throw std::runtime_error("the imported header differs from the drawing's");

    const KaString file((folder / "drawing.hv").string());
    // Opens the file anew at each call. Sharing is not restricted because the drawing may still
    // have the repository open from its import when a checkout or the patch opens it again.
    const auto openFile = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(file, kFileReadWrite, kShareDenyNo, creation);
    };
    // Ends as the checkout of "received" from the repository run last, SQLite if it was asked for,
    // else the file. That drawing is the one exported to DXF.
    KaSmartPtr<KaDbDatabase> last;
    repositoryHistory(
        "file", drawing,
        [&](KaDbDatabase& db) {
            KaHvRevisionControl::import(openFile(kCreateAlways).get(), &db, L"main", noteOf(L"imported"));
        },
        [&](const KaString& label) {
            return last = KaHvRevisionControl::checkout(openFile(kOpenExisting).get(), nullptr, label, label,
                                                        false);
        },
        [&] { return KaSmartPtr<KaHvStorage>(KaHvRepositoryFile::open(openFile(kOpenExisting)).get()); });

    if (storage) {
        // A database left by an earlier run would already hold a history. Removing a file that
        // does not exist is no error.
        std::filesystem::remove(folder / "drawing.sqlite");
        auto sqlite = kaCreate<KaHvSqliteStorage>();
        sqlite->open(KaString((folder / "drawing.sqlite").string()));
        // A fresh drawing, since the first one has had its lines moved and already belongs to the
        // file's history. Declared after `sqlite`, it is destroyed before it.
        KaDbDatabase second;
        addLines(second, objects);
        repositoryHistory(
            "sqlite", second,
            [&](KaDbDatabase& db) {
                KaHvRevisionControl::import(sqlite.get(), &db, L"main", noteOf(L"imported"));
            },
            [&](const KaString& label) {
                return last = KaHvRevisionControl::checkout(sqlite.get(), nullptr, label, label, false);
            },
            [&] { return KaSmartPtr<KaHvStorage>(sqlite.get()); });
    }

    const KaString dxf((folder / "drawing.dxf").string());
    timed("dxf export", [&] {
        const KaStreamBufPtr out =
            karxSystemServices()->createFile(dxf, kFileWrite, kShareDenyWrite, kCreateAlways);
        KaHvRevisionControl::exportDxf(last.get(), out.get(), KaDb::kDHL_CURRENT, false, 0);
        // Closed inside the timed step, so that the time includes finishing the file.
        out->close();
    });
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Takes a drawing through its history", "hv_history");
    std::string folder;
    int objects = 1000;
    bool storage = false;
    app.add_option("DIR", folder, "where the files go")->required();
    app.add_option("--objects", objects, "number of lines")->check(CLI::Range(0, 10'000'000));
    app.add_flag("--storage", storage, "keep the history in the default storage");
    return runExample(app, argc, argv, [&] { history(folder, objects, storage); });
}
