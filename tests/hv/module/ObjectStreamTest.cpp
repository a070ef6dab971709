/*
 * Turns drawing objects into byte streams, restores them, and compares bytes, classes and the
 * state of the ids. sampleObjects fills a source database, kadbGetObjectDataStream makes the
 * stream of one object, and restoreObjectFromHvStream reads it back for an id that has to exist
 * beforehand. Between the two steps some tests rename the class or cut the bytes, which leads to
 * proxies or to a failed restore. The last test covers the pieces below that level: counted
 * strings and the minimum a stream must hold.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDictionary.h"
#include "hv/module/KaHvProxy.h"
#include "hv/module/ObjectDataStream.h"
#include "tests/hv/module/ModuleFixture.h"
#include "tests/support/Errors.h"

#include <functional>

using test::resultOf;

namespace {

std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    // The rewind makes the result the whole stream, wherever its position was. The position has
    // moved afterwards, so a caller that goes on to read has to rewind again.
    stream.rewind();
    return stream.getVector(stream.length());
}

KaSmartPtr<KaStreamBuf> streamOf(std::vector<std::uint8_t> bytes)
{
    return KaMemoryStream::createNew(std::move(bytes));
}

// One object of each class, with values off their defaults, in `db`.
std::vector<KaSmartPtr<KaDbObject>> sampleObjects(KaDbDatabase& db)
{
    std::vector<KaSmartPtr<KaDbObject>> objects;
    // The reactor and the extended data are content that any class can carry. Setting them on each
    // new object makes the streams cover this common part along with the fields of the class
    // itself.
    auto add = [&](KaSmartPtr<KaDbObject> object, const KaDbObjectId& owner) {
        db.addKaDbObject(object.get(), owner);
        object->addPersistentReactor(db.namedObjectsDictionaryId());
        object->setXData({{db.regAppTableId(), KaBinaryData{7, 8}}});
        objects.push_back(object);
    };
    auto line = kaCreate<KaDbLine>();
    line->startPoint = {1, 2, 3};
    line->setColor(KaCmEntityColor::fromIndex(3));
    add(line, db.modelSpaceId());
    auto arc = kaCreate<KaDbArc>();
    arc->radius = 4;
    add(arc, db.modelSpaceId());
    auto polyline = kaCreate<KaDbPolyline>();
    // One vertex sets its second value and the other leaves it at the default, so both forms pass
    // through the stream.
    polyline->vertices = {{{0, 0}, 1}, {{2, 0}}};
    add(polyline, db.modelSpaceId());
    auto reference = kaCreate<KaDbBlockReference>();
    reference->blockTableRecord = db.paperSpaceId();
    add(reference, db.modelSpaceId());
    auto solid = kaCreate<KaDb3dSolid>();
    solid->modelerData = KaBinaryData{1, 2, 3, 4};
    add(solid, db.modelSpaceId());
    auto dictionary = kaCreate<KaDbDictionary>();
    dictionary->setAt(L"entry", db.modelSpaceId());
    add(dictionary, db.namedObjectsDictionaryId());
    auto layer = kaCreate<KaDbLayerTableRecord>();
    // The last letter lies outside ASCII, so a lossy text conversion on the way would change the
    // name.
    layer->setName(L"Walls \u00e9");
    add(layer, db.layerTableId());
    // These objects exist in a new database already. They are opened instead of created, and do
    // without the reactor and extended data that add gives the others.
    for (KaDbTable table : {KaDbTable::kBlock, KaDbTable::kLinetype})
        objects.push_back(db.tableId(table).openObject());
    objects.push_back(db.modelSpaceId().openObject());
    return objects;
}

TEST(ObjectStreams, EveryClassRestoresToTheSameStream)
{
    KaDbDatabase source;
    for (const auto& object : sampleObjects(source)) {
        const KaSmartPtr<KaStreamBuf> stream = kadbGetObjectDataStream(object.get(), nullptr);
        KaDbDatabase target(false);
        // The id is made with the handle from the source, so that the restored object takes the
        // same identity in the target.
        KaDbObjectId id = target.getKaDbObjectId(object->handle(), true);
        const auto restored = restoreObjectFromHvStream(stream.get(), nullptr, id, false, nullptr);
        ASSERT_TRUE(restored) << object->isA()->name().toUtf8();
        EXPECT_EQ(restored->isA(), object->isA());
        EXPECT_EQ(id.openObject(), restored);
        EXPECT_TRUE(id.stub()->flags() & kStubUnchanged);
        // Writing the restored object again checks all streamed fields of every class without
        // naming them: a value read wrongly would come out as different bytes.
        EXPECT_EQ(bytesOf(*kadbGetObjectDataStream(restored.get(), nullptr)), bytesOf(*stream))
            << object->isA()->name().toUtf8();
    }
}

TEST(ObjectStreams, AClassKnownOnlyToTheClassMapRestoresAsAProxy)
{
    KaDbDatabase source;
    for (const auto& object : sampleObjects(source)) {
        std::vector<std::uint8_t> bytes = bytesOf(*kadbGetObjectDataStream(object.get(), nullptr));
        // The name follows the split value and its 16-bit length; make it one that no class has.
        bytes[kSplitValueSize + 2] = 'Z';
        // The changed letter turns a stored KaDbLine into ZaDbLine. The length is stored low byte
        // first, so its low byte alone is enough for a class name shorter than 256 characters.
        const KaString name(std::string(bytes.begin() + kSplitValueSize + 2,
                                        bytes.begin() + kSplitValueSize + 2 + bytes[kSplitValueSize]));
        KaDbDatabase target(false);
        // This entry is what makes the unknown name acceptable. Without one the restore yields
        // nothing, as the next test shows. isEntity decides between a proxy for an entity and one
        // for a plain object.
        KaDbClassMapEntry entry;
        entry.className = name;
        entry.isEntity = object->isKindOf(KaDbEntity::desc());
        target.classMap().add(entry);
        KaDbObjectId id = target.getKaDbObjectId(object->handle(), true);
        const auto proxy = restoreObjectFromHvStream(streamOf(bytes).get(), nullptr, id, false, nullptr);
        ASSERT_TRUE(proxy) << name.toUtf8();
        // Classes with this flag come back as the module's own proxies, the rest as the host's
        // proxy, and the two kinds answer isA differently.
        const bool undoFiled = object->isA()->flags() & kClassFiledByUndo;
        if (undoFiled) {
            EXPECT_EQ(proxy->isA(), entry.isEntity ? KaHvProxyEntity::desc() : KaHvProxyObject::desc());
        } else {
            // The host's proxy answers the class that it stands for.
            EXPECT_EQ(proxy->isA()->name(), name);
            EXPECT_TRUE(proxy->isKindOf(KaDbProxyEntity::desc()));
        }
        // The proxy has to hand back the bytes it was made from, the altered name included, so
        // that data of a class nobody knows survives being written again.
        EXPECT_EQ(bytesOf(*kadbGetObjectDataStream(proxy.get(), nullptr)), bytes) << name.toUtf8();
    }
}

// Has no content. Its identity alone shows whether an id still holds what was put there.
class Resolver : public KaRxObject {};

TEST(ObjectStreams, AFailedRestoreLeavesTheIdAsItWas)
{
    KaDbDatabase source;
    auto line = kaCreate<KaDbLine>();
    source.addKaDbObject(line.get(), source.modelSpaceId());
    const std::vector<std::uint8_t> bytes = bytesOf(*kadbGetObjectDataStream(line.get(), nullptr));

    std::vector<std::uint8_t> unknown = bytes;
    unknown[kSplitValueSize + 2] = 'Z';
    // Here the class name is intact and the data ends 3 bytes early, so reading fails later than
    // with the unknown name, after the object has been started.
    const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 3);
    for (const auto& damaged : {unknown, truncated}) {
        KaDbDatabase target(false);
        KaDbObjectId id = target.getKaDbObjectId(line->handle(), true);
        const auto resolver = kaCreate<Resolver>();
        // Puts the id into the state of an object that is not loaded yet: a resolver is held in
        // the object's place, and the flag says so.
        id.stub()->hold(resolver);
        id.stub()->setFlags(kStubNotLoaded);
        KaSmartPtr<KaDbObject> restored;
        // resultOf absorbs an error if one is thrown. Its code is not checked, because what
        // matters is that no object is returned and that the id is unchanged.
        resultOf([&] {
            restored = restoreObjectFromHvStream(streamOf(damaged).get(), nullptr, id, false, nullptr);
        });
        EXPECT_FALSE(restored);
        EXPECT_EQ(id.stub()->held(), resolver);
        // The mask looks at two flags at once: "not loaded" must still be set, and "reading" must
        // not be left behind by the broken attempt.
        EXPECT_EQ(id.stub()->flags() & (kStubNotLoaded | kStubReading), kStubNotLoaded);
    }
}

TEST(ObjectStreams, AStreamOfTheGivenObjectsClassIsReadIntoIt)
{
    KaDbDatabase db;
    auto line = kaCreate<KaDbLine>();
    KaDbObjectId id = db.addKaDbObject(line.get(), db.modelSpaceId());
    line->endPoint = {5, 5, 5};
    const auto stream = kadbGetObjectDataStream(line.get(), nullptr);
    // Changed after the stream was taken, so the 5, 5, 5 found below can only have come from the
    // stream.
    line->endPoint = {0, 0, 0};
    EXPECT_EQ(restoreObjectFromHvStream(stream.get(), line.get(), id, false, nullptr), line);
    EXPECT_EQ(line->endPoint, KaGePoint3d(5, 5, 5));

    auto arc = kaCreate<KaDbArc>();
    db.addKaDbObject(arc.get(), db.modelSpaceId());
    // The stream holds an arc while the object passed in is a line. As the classes differ, the
    // line is not filled; a new arc is returned, and the line's id now opens that arc.
    const auto replaced = restoreObjectFromHvStream(kadbGetObjectDataStream(arc.get(), nullptr).get(),
                                                    line.get(), id, false, nullptr);
    EXPECT_EQ(replaced->isA(), KaDbArc::desc());
    EXPECT_EQ(id.openObject(), replaced);
}

TEST(ObjectStreams, FramingAndCountedStrings)
{
    auto stream = KaMemoryStream::createNew();
    wrStringA("", *stream);
    wrStringA("abc", *stream);
    // A string is a 16-bit length, low byte first, and then its characters without a terminator:
    // "" gives 0, 0 and "abc" gives 3, 0 and three characters.
    EXPECT_EQ(bytesOf(*stream), (std::vector<std::uint8_t>{0, 0, 3, 0, 'a', 'b', 'c'}));
    stream->rewind();
    EXPECT_EQ(rdStringA(*stream), "");
    EXPECT_EQ(rdStringA(*stream), "abc");
    // 32768 is one more than 32767, the largest signed 16-bit number, so the string is refused.
    EXPECT_EQ(resultOf([&] { wrStringA(KaAnsiString(std::string(32768, 'x')), *stream); }), eInvalidInput);

    KaHskFiler filer;
    KaBinaryData buffer;
    // Neither an empty stream nor one of 7 bytes can hold the framing, so both are refused at the
    // start.
    for (std::size_t size : {0, 7}) {
        const auto shortStream = streamOf(std::vector<std::uint8_t>(size));
        EXPECT_EQ(resultOf([&] { initHvFiler(filer, buffer, shortStream.get(), nullptr, false); }),
                  eInvalidInput);
    }
    // Handle 0 stands for no object and gives the null id, even on a filer whose setup was
    // refused.
    EXPECT_EQ(filer.handleToId(0), KaDbObjectId::kNull);
}

} // namespace
