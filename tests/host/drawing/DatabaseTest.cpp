/*
 * Exercises the drawing database: the contents of a default one, the handing out of handles,
 * loading an object on demand, and the return of header values and summary information. Each test
 * builds its own databases, so handles and seeds do not carry over. Expected failures are caught
 * as result codes through resultOf, which lets a test go on with the same objects after a refused
 * call.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "tests/host/drawing/DrawingFixture.h"
#include "tests/support/Errors.h"

using test::resultOf;

namespace {

TEST(Database, ADefaultDrawingHasItsTablesBlocksAndDictionaries)
{
    KaDbDatabase database;
    for (std::size_t i = 0; i < kTableCount; ++i)
        EXPECT_TRUE(kadbOpen<KaDbSymbolTable>(database.tableId(KaDbTable(i)))) << i;
    const auto blocks = kadbOpen<KaDbBlockTable>(database.blockTableId());
    EXPECT_EQ(blocks->getAt(L"*Model_Space"), database.modelSpaceId());
    EXPECT_EQ(kadbOpen<KaDbLinetypeTable>(database.linetypeTableId())->getAt(L"Continuous"),
              database.continuousLinetype());
    const auto named = kadbOpen<KaDbDictionary>(database.namedObjectsDictionaryId());
    EXPECT_FALSE(named->getAt(L"ACAD_GROUP").isNull());
    // The color dictionary is not part of a new drawing; a missing key gives a null id.
    EXPECT_TRUE(named->getAt(L"ACAD_COLOR_DICT").isNull());
    EXPECT_EQ(kadbHeaderVariables().size(), 291u);
}

TEST(Database, TheSeedNeverFallsToAHandleInUse)
{
    KaDbDatabase database(false);
    auto first = kaCreate<KaDbLine>();
    // An explicit handle pushes the seed one past itself, 0x40 to 0x41. The lower seed 0x10 is
    // then ignored, while 0x100 is taken and becomes the handle of the next object added without
    // one.
    database.addKaDbObject(first.get(), {}, 0x40);
    EXPECT_EQ(database.handseed(), KaDbHandle(0x41));
    database.setHandseed(0x10);
    EXPECT_EQ(database.handseed(), KaDbHandle(0x41));
    database.setHandseed(0x100);
    auto second = kaCreate<KaDbLine>();
    EXPECT_EQ(database.addKaDbObject(second.get(), {}).handle(), KaDbHandle(0x100));

    auto third = kaCreate<KaDbLine>();
    // Two different refusals: 0x40 already belongs to first, and first is already in the database.
    EXPECT_EQ(resultOf([&] { database.addKaDbObject(third.get(), {}, 0x40); }), eInvalidInput);
    EXPECT_EQ(resultOf([&] { database.addKaDbObject(first.get(), {}); }), eInvalidInput);

    kadbSwapHandles(first->objectId(), second->objectId());
    KaDbDatabase other(false);
    EXPECT_EQ(resultOf([&] { kadbSwapHandles(first->objectId(), other.getKaDbObjectId(5, true)); }),
              eInvalidInput);
    // Only the swap within one database took effect: first went from 0x40 to 0x100, and 0x40 now
    // leads to second. The refused swap with other changed nothing.
    EXPECT_EQ(first->handle(), KaDbHandle(0x100));
    EXPECT_EQ(database.getKaDbObjectId(0x40, false), second->objectId());
}

TEST(Database, TheLastHandleIsNeverGivenOut)
{
    // Handles come from files: one at the top of the range must not leave the seed nowhere to go.
    constexpr KaDbHandle kLast(UINT64_MAX);
    KaDbDatabase database(false);
    EXPECT_EQ(resultOf([&] { database.getKaDbObjectId(kLast, true); }), eInvalidInput);
    auto line = kaCreate<KaDbLine>();
    EXPECT_EQ(resultOf([&] { database.addKaDbObject(line.get(), {}, kLast); }), eInvalidInput);
    // The seed may stand at the last value, but it then means that no handle is left to give.
    database.setHandseed(kLast);
    EXPECT_EQ(resultOf([&] { database.addKaDbObject(line.get(), {}); }), eInvalidInput);
    // The seed can go down again because the refused calls added no object. The line gets
    // UINT64_MAX - 1, and next finds nothing left.
    database.setHandseed(KaDbHandle(UINT64_MAX - 1));
    EXPECT_EQ(database.addKaDbObject(line.get(), {}).handle(), KaDbHandle(UINT64_MAX - 1));
    auto next = kaCreate<KaDbLine>();
    EXPECT_EQ(resultOf([&] { database.addKaDbObject(next.get(), {}); }), eInvalidInput);
}

TEST(Database, AStubWithAResolverLoadsOnFirstOpening)
{
    // Sits in the stub in place of the line. Asked for a KaDbObject, it makes the line and binds
    // it to the id; other protocols go to the base class.
    class Resolver : public KaRxObject {
    public:
        Resolver(KaDbDatabase* database, KaDbObjectId id) : database_(database), id_(id) {}
        KaRxObject* queryX(const KaRxClass* protocol) const override
        {
            if (protocol != KaDbObject::desc())
                return KaRxObject::queryX(protocol);
            auto line = kaCreate<KaDbLine>();
            line->startPoint = {1, 2, 3};
            database_->bindObject(id_, line.get());
            return line.get();
        }

    private:
        KaDbDatabase* database_;
        KaDbObjectId id_;
    };
    KaDbDatabase database(false);
    const KaDbObjectId id = database.getKaDbObjectId(0x33, true);
    id.stub()->hold(kaCreate<Resolver>(&database, id));
    // The flag marks the held object as one that must still be resolved; the first opening clears
    // it, and the second returns the line already bound.
    id.stub()->setFlags(kStubNotLoaded);
    const auto line = kadbOpen<KaDbLine>(id);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->startPoint, KaGePoint3d(1, 2, 3));
    EXPECT_FALSE(id.stub()->flags() & kStubNotLoaded);
    EXPECT_EQ(kadbOpen<KaDbLine>(id), line);
}

TEST(Database, TheHeaderReadsBackEveryValue)
{
    KaDbDatabase source;
    source.header().put("DIMZIN", std::uint8_t(12));
    source.header().put("TDINDWG", KaTimeStamp(2, 500));
    source.header().put("CECOLOR", KaCmColor(0xC2102030));
    source.header().put("MENUNAME", KaString(L"acad \u00e9"));
    source.header().put("EXTMAX", KaGePoint3d(1e300, -0.5, 3));
    source.setHandseed(0x5000);

    KaDbDatabase target(false);
    KaDwgR21FileSplitStream writer;
    KaBinaryData data, strings, ids;
    writer.openW(data, strings, ids, nullptr);
    writer.setDatabase(&source);
    source.dwgOutFields(&writer);
    writer.close();
    KaDwgR21FileSplitStream reader;
    reader.openR(data, nullptr);
    reader.setDatabase(&target);
    // The reader needs the split value before rdInitData, which uses it to find the string and
    // handle parts.
    reader.setDataSize(std::uint32_t(writer.splitValue()));
    reader.rdInitData();
    target.dwgInFields(&reader);

    EXPECT_EQ(target.handseed(), KaDbHandle(0x5000));
    const auto variables = kadbHeaderVariables();
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const KaDbHeaderValue& a = source.header().at(i);
        const KaDbHeaderValue& b = target.header().at(i);
        // The ids belong to two databases, so their handles are compared instead. HANDSEED is left
        // out of the plain comparison, as the seed is checked above.
        if (const auto* id = std::get_if<KaDbObjectId>(&a)) {
            EXPECT_EQ(id->handle(), std::get<KaDbObjectId>(b).handle()) << variables[i].name;
        } else if (variables[i].name != "HANDSEED") {
            EXPECT_EQ(a, b) << variables[i].name;
        }
    }
    // DIMZIN holds an unsigned 8-bit value; a 16-bit one is refused, not converted, although 1
    // would fit.
    EXPECT_EQ(resultOf([&] { source.header().put("DIMZIN", std::int16_t(1)); }), eWrongValueType);
}

TEST(Database, SummaryInformationKeepsItsTextsAndCustomProperties)
{
    KaDbDatabase database(false);
    KaDbDatabaseSummaryInfo info = kadbGetSummaryInfo(&database);
    info.setText(0, L"Title");
    info.addCustomSummaryInfo(L"k", L"1");
    info.addCustomSummaryInfo(L"k", L"2");
    // The edits are made on info and reach the database with this call, which finds the database
    // through info itself.
    kadbPutSummaryInfo(info);
    EXPECT_EQ(database.summaryInfo().text(0), L"Title");
    ASSERT_EQ(database.summaryInfo().numCustomInfo(), 1u);
    // Adding the key k again replaced its value, so one property remains.
    EXPECT_EQ(database.summaryInfo().customInfo(0).second, L"2");
}

} // namespace
