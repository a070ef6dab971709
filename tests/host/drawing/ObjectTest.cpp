/*
 * Writes objects of many classes through the split stream and reads them back, once into the same
 * class and once into a proxy, comparing the bytes of a second writing with the first. The rows of
 * makers() supply the objects for both tests, each filled with common data first and then with
 * fields of its own class. Two more tests cover the flag that marks an object as unchanged and the
 * errors that cut-off data must end in.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbProxy.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "tests/host/drawing/DrawingFixture.h"
#include "tests/support/Errors.h"

#include <functional>

using test::fileIn;
using test::fileOut;
using test::resultOf;

namespace {

using Maker = std::function<KaSmartPtr<KaDbObject>(KaDbDatabase&)>;

// Fills the data that entities and other objects share. The ids have no objects behind them;
// getKaDbObjectId makes a stub for each handle, which is enough for filing. Each reference has its
// own handle, so mixing two of them up would change the bytes.
void decorate(KaDbObject& object, KaDbDatabase& database)
{
    object.addPersistentReactor(database.getKaDbObjectId(0x7001, true));
    object.setExtensionDictionary(database.getKaDbObjectId(0x7002, true));
    object.setXData({{database.getKaDbObjectId(0x7003, true), KaBinaryData{1, 2, 3}}});
}

// Fills the data that entities share on top of decorate, with a value for each setting, so that
// the round trip covers more than a bare entity.
void decorateEntity(KaDbEntity& entity, KaDbDatabase& database)
{
    entity.setLayer(database.getKaDbObjectId(0x7004, true));
    entity.setColor(KaCmEntityColor::fromIndex(5));
    entity.setTransparency(0x2000040);
    entity.setLinetypeScale(2.5);
    entity.setVisualStyle(2, database.getKaDbObjectId(0x7005, true), false);
    entity.setEntityFlags(0x08);
    entity.setLineWeightIndex(7);
}

// Makes an entity owned by the model space. It joins the database before it is filled, and fill
// runs last, so a row's own values win over the common ones.
template <class Class>
KaSmartPtr<KaDbObject> entity(KaDbDatabase& database, std::function<void(Class&)> fill)
{
    auto object = kaCreate<Class>();
    database.addKaDbObject(object.get(), database.modelSpaceId());
    decorate(*object, database);
    decorateEntity(*object, database);
    fill(*object);
    return object;
}

// The counterpart of entity for objects that are not drawn: the owner is the named objects
// dictionary, and the entity data is left out.
template <class Class>
KaSmartPtr<KaDbObject> object(KaDbDatabase& database, std::function<void(Class&)> fill)
{
    auto object = kaCreate<Class>();
    database.addKaDbObject(object.get(), database.namedObjectsDictionaryId());
    decorate(*object, database);
    fill(*object);
    return object;
}

// The table is built once, but each call of a Maker creates a new object in the database it is
// given, so the tests do not share objects.
const std::vector<std::pair<const char*, Maker>>& makers()
{
    static const std::vector<std::pair<const char*, Maker>> rows = {
        {"line",
         [](auto& db) {
             return entity<KaDbLine>(db, [](auto& e) {
                 e.startPoint = {1, 2, 3}, e.endPoint = {4, 5, 6}, e.thickness = 0.5;
             });
         }},
        {"arc",
         [](auto& db) {
             return entity<KaDbArc>(db, [](auto& e) {
                 e.center = {1, 1, 0}, e.radius = 2, e.startAngle = 0.25, e.endAngle = 3;
             });
         }},
        {"polyline",
         [](auto& db) {
             return entity<KaDbPolyline>(db, [](auto& e) {
                 // One vertex gives all its numbers and the other just its point, so both forms go
                 // through the stream.
                 e.vertices = {{{0, 0}, 0.5, 1, 2}, {{3, 4}}}, e.elevation = 7;
             });
         }},
        {"block reference",
         [&](auto& db) {
             return entity<KaDbBlockReference>(db, [&](auto& e) {
                 e.blockTableRecord = db.paperSpaceId(), e.position = {9, 8, 7}, e.scaleFactors = {2, 2, 2},
                 e.rotation = 1;
             });
         }},
        {"3d solid",
         [](auto& db) {
             return entity<KaDb3dSolid>(db, [](auto& e) { e.modelerData = KaBinaryData{'4', '0', '0'}; });
         }},
        {"dictionary",
         [](auto& db) {
             return object<KaDbDictionary>(
                 db, [&](auto& d) { d.setAt(L"key", db.getKaDbObjectId(0x7100, true)), d.setMergeStyle(3); });
         }},
        {"layer",
         [](auto& db) {
             return object<KaDbLayerTableRecord>(db, [&](auto& r) {
                 r.setName(L"Walls"), r.linetype = db.continuousLinetype(), r.lineWeight = 25;
             });
         }},
        {"linetype",
         [](auto& db) {
             return object<KaDbLinetypeTableRecord>(
                 db, [](auto& r) { r.setName(L"Dashed"), r.comments = L"- -", r.patternLength = 0.75; });
         }},
        {"block",
         [](auto& db) {
             return object<KaDbBlockTableRecord>(db, [&](auto& r) {
                 r.setName(L"Door"), r.origin = {1, 0, 0}, r.description = L"door",
                                     r.previewData = KaBinaryData{9, 9},
                                     r.entitiesForFiling() = {db.getKaDbObjectId(0x7200, true)};
             });
         }},
        {"block table",
         [](auto& db) {
             return object<KaDbBlockTable>(db, [&](auto& t) {
                 // The null id between the two records is an empty slot, which has to keep its
                 // place when the table is read back.
                 t.recordIds() = {db.modelSpaceId(), {}, db.paperSpaceId()}, t.modelSpace = db.modelSpaceId();
             });
         }},
        {"view record",
         [](auto& db) {
             return object<KaDbViewTableRecord>(db,
                                                [](auto& r) { r.setName(L"Top"), r.setRecordFlags(0x40); });
         }},
        {"material", [](auto& db) { return object<KaDbMaterial>(db, [](auto& m) { m.name = L"Steel"; }); }},
    };
    return rows;
}

TEST(Objects, EveryClassReadsBackWhatItWrote)
{
    KaDbDatabase source;
    KaDbDatabase target(false);
    for (const auto& [name, make] : makers()) {
        const auto original = make(source);
        const test::Filed filed = fileOut(*original, &source);
        const auto copy = kaCast<KaDbObject>(original->isA()->create());
        // The copy takes the original's handle but no owner, so the owner checked below can only
        // come from the data read.
        target.addKaDbObject(copy.get(), {}, original->handle());
        fileIn(*copy, filed, &target);
        EXPECT_EQ(fileOut(*copy, &target).bytes, filed.bytes) << name;
        // Equal bytes alone would not reveal a field that is skipped in both writings, so the
        // owner and the reactor are checked on the copy itself.
        EXPECT_EQ(copy->ownerId().handle(), original->ownerId().handle()) << name;
        EXPECT_EQ(copy->reactors().size(), 1u) << name;
    }
}

TEST(Objects, AProxyWritesBackTheDataItDidNotUnderstand)
{
    KaDbDatabase source;
    KaDbDatabase target(false);
    for (const auto& [name, make] : makers()) {
        const auto original = make(source);
        const test::Filed filed = fileOut(*original, &source);
        const bool isEntity = original->isKindOf(KaDbEntity::desc());
        // Entities need a proxy of their own because their data holds the common entity part as
        // well. Both branches are converted to the base pointer, as the conditional operator needs
        // one common type.
        const KaSmartPtr<KaDbObject> proxy = isEntity ? KaSmartPtr<KaDbObject>(kaCreate<KaDbProxyEntity>())
                                                      : KaSmartPtr<KaDbObject>(kaCreate<KaDbProxyObject>());
        // The proxy is not told which class the data came from and takes its handle from the
        // target's seed; the bytes must match all the same.
        target.addKaDbObject(proxy.get(), {});
        fileIn(*proxy, filed, &target);
        EXPECT_EQ(fileOut(*proxy, &target).bytes, filed.bytes) << name;
    }
}

TEST(Objects, AnyChangeClearsTheUnchangedFlag)
{
    KaDbDatabase database;
    auto line = kaCreate<KaDbLine>();
    const KaDbObjectId id = database.addKaDbObject(line.get(), database.modelSpaceId());
    // Clearing extended data that was never set counts as a change too. The erase has to stay
    // last, since the id no longer opens an object after it.
    const std::vector<std::function<void()>> changes = {
        [&] { line->setColor(KaCmEntityColor::fromIndex(1)); },
        [&] { line->addPersistentReactor(database.modelSpaceId()); },
        [&] { line->setXData({}); },
        [&] { line->createExtensionDictionary(); },
        [&] { line->erase(); },
    };
    for (const auto& change : changes) {
        line->setModified(false);
        // Checks that setModified(false) has set the flag again; without this, a change that
        // leaves the flag alone could pass on the effect of the one before.
        ASSERT_TRUE(id.stub()->flags() & kStubUnchanged);
        change();
        EXPECT_FALSE(id.stub()->flags() & kStubUnchanged);
    }
    EXPECT_TRUE(id.isErased());
    EXPECT_FALSE(id.openObject());
}

TEST(Objects, TruncatedDataEndInAnError)
{
    KaDbDatabase database;
    auto line = kaCreate<KaDbPolyline>();
    database.addKaDbObject(line.get(), database.modelSpaceId());
    test::Filed filed = fileOut(*line, &database);
    // Every truncation ends in the documented error.
    for (std::size_t cut = 0; cut + 1 < filed.bytes.size(); ++cut) {
        // The split is held to the bits that are left. With a split of 100, a cut of 3 bytes gives
        // 24, while a cut of 13 bytes, 104 bits, keeps 100 and shortens only the handle part. So
        // the split never points past the buffer, and the cuts reach the reading code itself.
        test::Filed shorter{
            KaBinaryData(std::vector<std::uint8_t>(filed.bytes.begin(), filed.bytes.begin() + cut)),
            std::min<std::uint64_t>(filed.split, cut * 8)};
        auto copy = kaCreate<KaDbPolyline>();
        const KaResult result = resultOf([&] { fileIn(*copy, shorter, &database); });
        // Which error comes depends on the cut: eInvalidInput when the parts cannot be found,
        // eEndOfFile when a read runs past the end of its part.
        EXPECT_TRUE(result == eEndOfFile || result == eInvalidInput) << cut;
    }
}

} // namespace
