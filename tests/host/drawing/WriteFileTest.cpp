#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaPagedFile.h"
#include "host/root/KaError.h"
#include "tests/host/drawing/DrawingFixture.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>

namespace {

using Pairs = std::vector<std::pair<int, std::string>>;

// The group codes and values of a DXF text, checking that it is well formed on the way.
Pairs pairsOf(const std::string& text)
{
    Pairs pairs;
    std::istringstream in(text);
    std::string code, value;
    while (std::getline(in, code)) {
        EXPECT_TRUE(!code.empty() && code.back() == '\r');
        EXPECT_TRUE(std::getline(in, value)) << "a code without a value";
        value.pop_back();
        pairs.emplace_back(std::stoi(code), value);
    }
    return pairs;
}

// The pairs of the first entity of a type in the ENTITIES section, up to the next entity.
Pairs entityOf(const Pairs& pairs, std::string_view type)
{
    auto at = std::find(pairs.begin(), pairs.end(), std::pair<int, std::string>(2, "ENTITIES"));
    at = std::find(at, pairs.end(), std::pair<int, std::string>(0, std::string(type)));
    if (at == pairs.end())
        return {};
    auto end = std::find_if(at + 1, pairs.end(), [](const auto& pair) { return pair.first == 0; });
    return {at, end};
}

class WriteFileTest : public ::testing::Test {
protected:
    WriteFileTest()
    {
        auto layers = kadbOpen<KaDbSymbolTable>(database_->layerTableId());
        auto walls = kaCreate<KaDbLayerTableRecord>();
        walls->setName(L"W\u00e4lle");
        walls->color = KaCmColor(KaCmEntityColor::fromIndex(1));
        walls->linetype = database_->continuousLinetype();
        walls_ = layers->add(walls.get());
    }

    std::string written(int precision = 0)
    {
        auto out = KaMemoryStream::createNew();
        database_->writeFile(out.get(), 1, KaDb::kDHL_CURRENT, false, precision);
        return test::contentOf(*out);
    }

    KaDbBlockTableRecord& modelSpace() { return *space_; }

    KaSmartPtr<KaDbDatabase> database_ = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbBlockTableRecord> space_ = kadbOpen<KaDbBlockTableRecord>(database_->modelSpaceId());
    KaDbObjectId walls_;
};

TEST_F(WriteFileTest, WritesEntitiesWithLayerAndColourAsWrittenByHand)
{
    auto line = kaCreate<KaDbLine>();
    line->startPoint = {1, 2, 0};
    line->endPoint = {4.5, -6, 0.25};
    line->setLayer(walls_);
    line->setColor(KaCmEntityColor::fromIndex(3));
    modelSpace().appendKaDbEntity(line.get());
    auto erased = kaCreate<KaDbLine>();
    modelSpace().appendKaDbEntity(erased.get());
    erased->erase();

    const std::string text = written();
    EXPECT_NE(text.find("0\r\nLINE\r\n8\r\nW\\U+00E4lle\r\n62\r\n3\r\n"
                        "10\r\n1\r\n20\r\n2\r\n30\r\n0\r\n11\r\n4.5\r\n21\r\n-6\r\n31\r\n0.25\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 16), "ENDSEC\r\n0\r\nEOF\r\n");
    const Pairs pairs = pairsOf(text);
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), std::pair<int, std::string>(0, "LINE")), 1)
        << "erased left out";
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), std::pair<int, std::string>(0, "LAYER")), 2);
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), std::pair<int, std::string>(0, "SECTION")), 4);
}

TEST_F(WriteFileTest, WritesArcsInDegreesPolylinesAsVertexChainsAndBlocksForReferences)
{
    auto arc = kaCreate<KaDbArc>();
    arc->center = {0, 0, 0};
    arc->radius = 2;
    arc->startAngle = std::numbers::pi / 2;
    arc->endAngle = std::numbers::pi;
    modelSpace().appendKaDbEntity(arc.get());

    auto polyline = kaCreate<KaDbPolyline>();
    polyline->vertices = {{{0, 0}, 1, 0, 0}, {{3, 0}, 0, 0, 0}};
    polyline->polylineFlags = 1;
    modelSpace().appendKaDbEntity(polyline.get());

    auto blocks = kadbOpen<KaDbSymbolTable>(database_->blockTableId());
    auto door = kaCreate<KaDbBlockTableRecord>();
    door->setName(L"DOOR");
    const KaDbObjectId doorId = blocks->add(door.get());
    door->appendKaDbEntity(kaCreate<KaDbLine>().get());
    auto reference = kaCreate<KaDbBlockReference>();
    reference->blockTableRecord = doorId;
    reference->rotation = std::numbers::pi / 4;
    modelSpace().appendKaDbEntity(reference.get());

    const Pairs pairs = pairsOf(written());
    const Pairs arcPairs = entityOf(pairs, "ARC");
    EXPECT_NE(std::find(arcPairs.begin(), arcPairs.end(), std::pair<int, std::string>(50, "90")),
              arcPairs.end());
    EXPECT_NE(std::find(arcPairs.begin(), arcPairs.end(), std::pair<int, std::string>(51, "180")),
              arcPairs.end());

    const Pairs head = entityOf(pairs, "POLYLINE");
    EXPECT_NE(std::find(head.begin(), head.end(), std::pair<int, std::string>(70, "1")), head.end());
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), std::pair<int, std::string>(0, "VERTEX")), 2);
    const Pairs vertex = entityOf(pairs, "VERTEX");
    EXPECT_NE(std::find(vertex.begin(), vertex.end(), std::pair<int, std::string>(42, "1")), vertex.end());
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), std::pair<int, std::string>(0, "SEQEND")), 1);

    const Pairs insert = entityOf(pairs, "INSERT");
    EXPECT_NE(std::find(insert.begin(), insert.end(), std::pair<int, std::string>(2, "DOOR")), insert.end());
    EXPECT_NE(std::find(insert.begin(), insert.end(), std::pair<int, std::string>(50, "45")), insert.end());
    auto block = std::find(pairs.begin(), pairs.end(), std::pair<int, std::string>(0, "BLOCK"));
    ASSERT_NE(block, pairs.end());
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), std::pair<int, std::string>(0, "BLOCK")), 1)
        << "no spaces";
    EXPECT_EQ(std::find(block, pairs.end(), std::pair<int, std::string>(0, "LINE")) <
                  std::find(block, pairs.end(), std::pair<int, std::string>(0, "ENDBLK")),
              true);
}

TEST_F(WriteFileTest, HonoursThePrecision)
{
    auto line = kaCreate<KaDbLine>();
    line->endPoint = {1.0 / 3, 0, 0};
    modelSpace().appendKaDbEntity(line.get());
    const Pairs pairs = pairsOf(written(4));
    const Pairs head = entityOf(pairs, "LINE");
    EXPECT_NE(std::find(head.begin(), head.end(), std::pair<int, std::string>(11, "0.3333")), head.end());
}

TEST_F(WriteFileTest, DwgIsThePagedFormWithEveryObjectFiled)
{
    auto line = kaCreate<KaDbLine>();
    line->endPoint = {7, 8, 9};
    const KaDbObjectId id = modelSpace().appendKaDbEntity(line.get());
    auto out = KaMemoryStream::createNew();
    out->putBytes("stale", 5);
    database_->writeFile(out.get(), 0, KaDb::kDHL_CURRENT, false, 16);

    KaPagedFile paged = KaPagedFile::open(out);
    ASSERT_NE(paged.findSection(L"Header"), nullptr);
    KaPagedSection& objects = *paged.findSection(L"Objects");
    const test::Filed filed = test::fileOut(*line, database_.get());
    std::size_t count = 0;
    bool found = false;
    objects.rewind();
    while (!objects.isEof()) {
        const auto handle = objects.get<std::uint64_t>();
        const std::vector<std::uint8_t> name = objects.getVector(objects.get<std::uint32_t>());
        const auto split = objects.get<std::uint64_t>();
        const std::vector<std::uint8_t> data = objects.getVector(objects.get<std::uint64_t>());
        ++count;
        if (handle == id.handle().value()) {
            found = true;
            EXPECT_EQ(std::string(name.begin(), name.end()), "KaDbLine");
            EXPECT_EQ(split, filed.split);
            EXPECT_EQ(data, std::vector<std::uint8_t>(filed.bytes.begin(), filed.bytes.end()));
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(count, database_->handleTree().size());
}

} // namespace
