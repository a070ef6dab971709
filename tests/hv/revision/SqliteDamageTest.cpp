#include "RevisionFixture.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "tests/support/Files.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using namespace test;

constexpr std::size_t kPage = 4096;

using Content = std::map<std::uint64_t, std::vector<std::uint8_t>>;

// Three labels of a small drawing: the import, a commit on main, and two commits of a branch since.
std::map<KaString, Content> commitHistory(const KaString& path)
{
    std::map<KaString, Content> committed;
    auto storage = kaCreate<KaHvSqliteStorage>();
    storage->open(path);
    auto db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(addLine(*db, i));
    KaHvRevisionControl::import(storage.get(), db.get(), L"main", note(L"first"));
    committed[L"first"] = contentOf(*db);
    KaHvRevisionControl::resetBranch(db.get(), L"first", revisionStateOf(db.get())->revision);
    moveLine(lines[1], 40);
    addLine(*db, 50);
    KaHvRevisionControl::commit(db.get(), note(L"second"), L"", nullptr, nullptr);
    committed[L"main"] = contentOf(*db);
    KaHvRevisionControl::switchBranch(db.get(), L"main", L"feature", nullptr, false);
    for (const double x : {70.0, 80.0}) {
        moveLine(lines[5], x);
        KaHvRevisionControl::commit(db.get(), note(L"feature"), L"", nullptr, nullptr);
    }
    committed[L"feature"] = contentOf(*db);
    return committed;
}

TEST(SqliteDamage, ADamagedByteGivesTheCommittedDrawingOrAnError)
{
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.sqlite");
    const std::filesystem::path file(path.toUtf8());
    // Closing the last connection moves the log into the database file.
    const std::map<KaString, Content> committed = commitHistory(path);
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    const std::string bytes = readFile(file);

    // Every byte in use of the first page (the file header and the schema) and of each page that holds
    // a label name; a sample of the rest, among it the free space of those pages, which is zero, and the
    // blobs, which are also checked against their keys when read.
    std::set<std::size_t> positions;
    for (std::size_t at = 0; at < bytes.size(); at += 97)
        positions.insert(at);
    std::set<std::size_t> pages{0};
    for (const char* name : {"first", "main", "feature"})
        for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1))
            pages.insert(at / kPage);
    ASSERT_GE(pages.size(), 3u) << "the label table and its index";
    for (const std::size_t page : pages)
        for (std::size_t at = page * kPage; at < std::min(bytes.size(), (page + 1) * kPage); ++at)
            if (bytes[at] != 0)
                positions.insert(at);

    std::size_t refused = 0;
    for (const std::size_t at : positions) {
        std::string damaged = bytes;
        damaged[at] = char(damaged[at] ^ 0x10);
        writeFile(file, damaged);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        auto storage = kaCreate<KaHvSqliteStorage>();
        try {
            storage->open(path);
        } catch (const KaError&) {
            ++refused;
            continue;
        }
        for (const auto& [label, content] : committed) {
            try {
                KaSmartPtr<KaDbDatabase> copy =
                    KaHvRevisionControl::checkout(storage.get(), nullptr, label, label, false);
                EXPECT_TRUE(contentOf(*copy) == content) << "byte " << at << ", label " << label.toUtf8();
            } catch (const KaError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0u);
}

} // namespace
