/*
 * Tests the extensions that write database objects to a filer and read them back. `written` runs
 * an object's KaHvObjectPE over a RecordingFiler, which turns each value into a line of text, and
 * `operations` strips the values so that the order of calls can be compared alone. For reading, a
 * test fills `written` and calls `rewind`; each read then takes the front line and throws if its
 * operation is not the one asked for, so reader and writer must agree call by call. HoldingFiler
 * adds positions and byte blocks with a known end.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "hv/module/KaHvObjectPE.h"
#include "hv/module/KaHvTypes.h"
#include "tests/hv/module/ModuleFixture.h"
#include "tests/support/Errors.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <sstream>

using test::resultOf;

namespace {

// Keeps each value written as "operation value", and reads the same list back.
class RecordingFiler : public KaHvFiler {
public:
    explicit RecordingFiler(KaDbDatabase* database) : database_(database) {}
    // Serves both ways: the wr calls append to it, and tests assign or edit it as input for
    // `rewind`.
    std::vector<std::string> written;

    KaDbDatabase* database() const override { return database_; }
    // Positions are not modelled: after a seek to the end, `tell` still says 0, so a reader that
    // measures this filer finds it empty.
    void seek(std::int64_t, KaDb::FilerSeekType) override {}
    std::int64_t tell() const override { return 0; }

    bool rdBool() override { return number("bool") != 0; }
    KaString rdString() override { return KaString(text("string")); }
    // Checks the operation but leaves the buffer as it was, since wrBytes records the count and
    // not the bytes.
    void rdBytes(void*, std::uint32_t) override { text("bytes"); }
    std::int8_t rdInt8() override { return std::int8_t(number("int8")); }
    std::uint8_t rdUInt8() override { return std::uint8_t(number("uint8")); }
    std::int16_t rdInt16() override { return std::int16_t(number("int16")); }
    std::int32_t rdInt32() override { return std::int32_t(number("int32")); }
    std::int64_t rdInt64() override { return number("int64"); }
    double rdDouble() override { return std::stod(text("double")); }
    // The view points into the temporary string that `text` returns, which lives until the handle
    // has been built.
    KaDbHandle rdDbHandle() override { return KaDbHandle(std::string_view(text("handle"))); }
    KaDbObjectId rdSoftOwnershipId() override { return id("softOwner"); }
    KaDbObjectId rdHardOwnershipId() override { return id("hardOwner"); }
    KaDbObjectId rdHardPointerId() override { return id("hardPointer"); }
    KaDbObjectId rdSoftPointerId() override { return id("softPointer"); }
    // The comma takes and checks the line, then yields a default value. Geometry therefore does
    // not survive a round trip through this filer; only its place in the order is tested.
    KaGePoint2d rdPoint2d() override { return text("point2d"), KaGePoint2d(); }
    KaGePoint3d rdPoint3d() override { return text("point3d"), KaGePoint3d(); }
    KaGeVector2d rdVector2d() override { return text("vector2d"), KaGeVector2d(); }
    KaGeVector3d rdVector3d() override { return text("vector3d"), KaGeVector3d(); }
    KaGeScale3d rdScale3d() override { return text("scale3d"), KaGeScale3d(); }

    void wrBool(bool v) override { put("bool", v); }
    void wrString(const KaString& v) override { put("string", v.toUtf8()); }
    void wrBytes(const void*, std::uint32_t n) override { put("bytes", n); }
    // Widened to int because a stream prints an 8-bit integer as a character, which `number` could
    // not parse.
    void wrInt8(std::int8_t v) override { put("int8", int(v)); }
    void wrUInt8(std::uint8_t v) override { put("uint8", int(v)); }
    void wrInt16(std::int16_t v) override { put("int16", v); }
    void wrInt32(std::int32_t v) override { put("int32", v); }
    void wrInt64(std::int64_t v) override { put("int64", v); }
    void wrDouble(double v) override { put("double", v); }
    void wrDbHandle(const KaDbHandle& v) override { put("handle", v.ascii().toUtf8()); }
    void wrSoftOwnershipId(const KaDbObjectId& v) override { put("softOwner", v.handle().ascii().toUtf8()); }
    void wrHardOwnershipId(const KaDbObjectId& v) override { put("hardOwner", v.handle().ascii().toUtf8()); }
    void wrSoftPointerId(const KaDbObjectId& v) override { put("softPointer", v.handle().ascii().toUtf8()); }
    void wrHardPointerId(const KaDbObjectId& v) override { put("hardPointer", v.handle().ascii().toUtf8()); }
    // One component is enough to recognise the value in a list; the other is not recorded.
    void wrPoint2d(const KaGePoint2d& v) override { put("point2d", v.x); }
    void wrPoint3d(const KaGePoint3d& v) override { put("point3d", v.x); }
    void wrVector2d(const KaGeVector2d& v) override { put("vector2d", v.x); }
    void wrVector3d(const KaGeVector3d& v) override { put("vector3d", v.x); }
    void wrScale3d(const KaGeScale3d& v) override { put("scale3d", v.sx); }
    void wrSubobject(std::int32_t index, const char* type) override
    {
        put("subobject", std::to_string(index) + " " + type);
    }
    // Splits a line such as "subobject 1 KaCmEntityColor.Index" into 1 and the type name, which
    // must hold no blanks. The pointer returned refers to `subobject_`, so it is good only until
    // the next call.
    const char* rdSubobject(std::int32_t& index) override
    {
        std::istringstream in(text("subobject"));
        in >> index >> subobject_;
        return subobject_.c_str();
    }
    void wrDateTime(KaTimeStamp v) override { put("date", v.packedValue()); }
    void rdDateTime(KaTimeStamp& v) override
    {
        v = KaTimeStamp::fromPackedValue(std::uint64_t(number("date")));
    }

    // Copies the lines, so `written` stays whole and can be rewound again; edits made to it
    // afterwards do not reach the queue.
    void rewind() { reading_.assign(written.begin(), written.end()); }

private:
    template <class V>
    void put(const char* op, const V& value)
    {
        // Default formatting prints a bool as 0 or 1, which `rdBool` expects, and a double with
        // six significant digits, so a recorded real may be rounded.
        std::ostringstream out;
        out << op << ' ' << value;
        written.push_back(out.str());
    }
    std::string text(const std::string& op)
    {
        // The check comes before the line is taken, so a mismatch leaves the queue unchanged. An
        // empty string is recorded as "string " with its blank, still matches, and is read back as
        // empty.
        if (reading_.empty() || !reading_.front().starts_with(op + ' '))
            throw KaError(eInvalidInput, KaString("expected " + op));
        std::string value = reading_.front().substr(op.size() + 1);
        reading_.pop_front();
        return value;
    }
    long long number(const std::string& op) { return std::stoll(text(op)); }
    KaDbObjectId id(const std::string& op)
    {
        const KaDbHandle handle{std::string_view(text(op))};
        // A null handle has to stay a null id and is not looked up in the database.
        return handle.isNull() ? KaDbObjectId() : database_->getKaDbObjectId(handle, true);
    }

    // Not owned; it has to outlive the filer.
    KaDbDatabase* database_;
    std::deque<std::string> reading_;
    std::string subobject_;
};

std::vector<std::string> written(const KaDbObject& object, KaDbDatabase* database)
{
    RecordingFiler filer(database);
    kaQuery<KaHvObjectPE>(&object)->out(&object, &filer);
    return filer.written;
}

std::vector<std::string> operations(const std::vector<std::string>& values)
{
    std::vector<std::string> ops;
    ops.reserve(values.size());
    // Cuts at the first blank, so "int32 5" becomes "int32" and blanks within a value do no harm.
    for (const std::string& value : values)
        ops.push_back(value.substr(0, value.find(' ')));
    return ops;
}

// The operations that start the record of each object tested here. Tests also use its size, 6, as
// the offset of what follows, so a value added to the object part has to be added here too.
const std::vector<std::string> kObjectPart = {"handle", "softPointer", "int32", "hardOwner", "bool", "bool"};
// The entity part for a colour held by value. With an indexed colour the first int32 after the
// subobject becomes an int16, so this list does not fit such an entity.
const std::vector<std::string> kEntityPart = {"hardPointer", "uint8",       "subobject",   "int32",
                                              "int32",       "double",      "hardPointer", "hardPointer",
                                              "int8",        "hardPointer", "hardPointer", "hardPointer",
                                              "hardPointer", "hardPointer", "int16",       "int16"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(Extensions, TypeNamesAreMatchedExactly)
{
    const std::pair<const char*, int> cases[] = {
        {"xs:integer", 4},         {"xs:float", 9},           {"XS:INT", 0},   {"", 25},
        {"KaDbSoftPointerId", 15}, {"KaDbHardPointerId", 16}, {"KaTable", 24}, {"Anything", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(KaHv::KaHvTypeFromString(name), code) << name;
    // Null has a code of its own, apart from 25 for the empty name and 0 for a name that is
    // unknown or differs in case.
    EXPECT_EQ(KaHv::KaHvTypeFromString(nullptr), 23);
}

TEST(Extensions, EachClassWritesItsBasesThenItsOwnValues)
{
    KaDbDatabase database;
    auto arc = kaCreate<KaDbArc>();
    auto line = kaCreate<KaDbLine>();
    const auto space = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
    space->appendKaDbEntity(arc.get());
    space->appendKaDbEntity(line.get());
    arc->setEntityFlags(0x28);
    // An arc adds nothing after the entity part, whereas a line goes on with four values of its
    // own.
    EXPECT_EQ(operations(written(*arc, &database)), joined({kObjectPart, kEntityPart}));
    EXPECT_EQ(operations(written(*line, &database)),
              joined({kObjectPart, kEntityPart, {"point3d", "point3d", "double", "vector3d"}}));
    const auto values = written(*arc, &database);
    EXPECT_EQ(values[kObjectPart.size() + 1], "uint8 192");
    EXPECT_EQ(values[kObjectPart.size() + 2], "subobject 0 KaCmEntityColor.Value");
    // Of the flags 0x28 only 0x08 is written; the bit 0x20 is left out, which is why the copy read
    // back below has 0x08 too.
    EXPECT_EQ(values[kObjectPart.size() + 14], "int16 8");

    arc->setColor(KaCmEntityColor::fromIndex(3));
    const auto indexed = written(*arc, &database);
    EXPECT_EQ(indexed[kObjectPart.size() + 2], "subobject 1 KaCmEntityColor.Index");
    EXPECT_EQ(indexed[kObjectPart.size() + 3], "int16 3");
    // Reading mirrors the writer, the index form included.
    KaDbDatabase target(false);
    // Ids read back are resolved in `target` and not in the database that wrote them.
    RecordingFiler filer(&target);
    filer.written = indexed;
    filer.rewind();
    auto copy = kaCreate<KaDbArc>();
    ASSERT_TRUE(kaQuery<KaHvObjectPE>(copy.get())->in(copy.get(), &filer));
    EXPECT_EQ(copy->entityColor(), KaCmEntityColor::fromIndex(3));
    EXPECT_EQ(copy->entityFlags(), 0x08);
}

TEST(Extensions, ExternalBlocksListNoEntitiesAndDictionariesNameTheirOwnership)
{
    KaDbDatabase database;
    auto block = kadbOpen<KaDbBlockTableRecord>(database.paperSpaceId());
    auto line = kaCreate<KaDbLine>();
    block->appendKaDbEntity(line.get());
    // The line remains in the block, but this flag makes the writer state a count of zero, which
    // stands at index 6 + 3 + 5 + 1 = 15.
    block->setRecordFlags(kBlockFromXref);
    const auto values = written(*block, &database);
    // After the object and record parts, five flags and the first owned id comes the entity count.
    EXPECT_EQ(values.at(kObjectPart.size() + 3 + 5 + 1), "int32 0");

    auto soft = kaCreate<KaDbDictionary>();
    database.addKaDbObject(soft.get(), database.namedObjectsDictionaryId());
    soft->setAt(L"a", database.modelSpaceId());
    const auto dictionary = written(*soft, &database);
    // The last four lines are the subobject that names the kind of ownership, the number of
    // entries, and the name and id of the one entry. The id is written as a soft owner to match.
    EXPECT_EQ(std::vector<std::string>(dictionary.end() - 4, dictionary.end()),
              (std::vector<std::string>{"subobject 2 DbDictionary.SoftContent", "int32 1", "string a",
                                        "softOwner " + database.modelSpaceId().handle().ascii().toUtf8()}));
}

// A filer whose byte blocks are `held` bytes of 0xAB, with positions that count them.
class HoldingFiler final : public RecordingFiler {
public:
    HoldingFiler(KaDbDatabase* database, std::int64_t held) : RecordingFiler(database), end_(held) {}

    // Lets a reader measure what is held: with 3 bytes, seeking to offset 0 from the end makes
    // `tell` return 3. The range is not checked here; a position too far on shows when bytes are
    // read.
    void seek(std::int64_t offset, KaDb::FilerSeekType origin) override
    {
        position_ = (origin == KaDb::kSeekFromEnd       ? end_
                     : origin == KaDb::kSeekFromCurrent ? position_
                                                        : 0) +
                    offset;
    }
    std::int64_t tell() const override { return position_; }
    void rdBytes(void* buffer, std::uint32_t count) override
    {
        // Takes the recorded line first, so the order of calls is checked here as well, and the
        // line is used up even if the range check then throws.
        RecordingFiler::rdBytes(buffer, count);
        if (position_ + count > end_)
            throw KaError(eInvalidInput, L"past the end");
        std::memset(buffer, 0xAB, count);
        position_ += count;
    }

private:
    std::int64_t position_ = 0;
    std::int64_t end_;
};

TEST(Extensions, ABlockPreviewTakesNoMoreThanTheFilerHolds)
{
    KaDbDatabase database;
    const auto block = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
    std::vector<std::string> values = written(*block, &database);
    // Finds the line before the empty byte block, which states its length. The edits below change
    // strings in place, so the iterator stays valid; adding or removing lines could break it.
    const auto size = std::find(values.begin(), values.end(), "bytes 0") - 1;
    ASSERT_EQ(*size, "int32 0");
    // The scaling byte is written unsigned and read signed.
    values.back().replace(0, 5, "int8");
    const struct {
        // The bytes the filer holds, the length the record states and the length the preview must
        // end up with. The last is the smaller of the other two: 3 held and 64 MiB stated keeps 3,
        // and so does 5 held and 3 stated.
        std::int64_t held;
        int stated;
        std::size_t kept;
    } cases[] = {
        {0, 64 << 20, 0}, // the XML filer's case: its documents carry no byte blocks
        {3, 3, 3},
        {3, 64 << 20, 3},
        {5, 3, 3},
    };
    for (const auto& c : cases) {
        *size = "int32 " + std::to_string(c.stated);
        KaDbDatabase target(false);
        RecordingFiler plain(&target);
        HoldingFiler holding(&target, c.held);
        // With nothing held the plain filer is used, whose position never moves, so the stated 64
        // MiB must lead to an empty preview and not to a buffer of that size.
        RecordingFiler* filer = c.held == 0 ? &plain : &holding;
        filer->written = values;
        filer->rewind();
        auto copy = kaCreate<KaDbBlockTableRecord>();
        ASSERT_TRUE(kaQuery<KaHvObjectPE>(copy.get())->in(copy.get(), filer)) << c.held;
        EXPECT_EQ(copy->previewData, KaBinaryData(std::vector<std::uint8_t>(c.kept, c.held ? 0xAB : 0)))
            << c.held << " " << c.stated;
    }
}

TEST(Extensions, ReadingATableDropsTrailingNullsAndTheHeaderKeepsItsSeed)
{
    KaDbDatabase database;
    auto table = kadbOpen<KaDbLayerTable>(database.layerTableId());
    // Together with the next line this puts a null id at each end of the table. The trailing one
    // is dropped on reading, while the leading one is kept so that the record after it stays at
    // its position.
    table->recordIds().push_back({});
    table->recordIds().insert(table->recordIds().begin(), KaDbObjectId());
    RecordingFiler filer(&database);
    filer.written = written(*table, &database);
    filer.rewind();
    auto copy = kaCreate<KaDbLayerTable>();
    KaDbDatabase target(false);
    RecordingFiler reader(&target);
    reader.written = filer.written;
    reader.rewind();
    ASSERT_TRUE(kaQuery<KaHvObjectPE>(copy.get())->in(copy.get(), &reader));
    EXPECT_EQ(copy->recordIds().size(), 2u);
    EXPECT_TRUE(copy->recordIds()[0].isNull());
    // The name index holds positions in `recordIds` and skips nulls: the null at 0 has no entry,
    // and the one layer is found at 1.
    EXPECT_EQ(copy->nameIndex(), (std::vector<std::size_t>{1}));

    // The header: an absent dictionary entry is a null id in its place, and a seed read back never
    // falls below a handle in use.
    RecordingFiler header(&database);
    kaQuery<KaHvObjectPE>(&database)->out(&database, &header);
    EXPECT_EQ(header.written.size(), 291u + 6); // each of the six colours adds its alternative
    EXPECT_NE(std::find(header.written.begin(), header.written.end(), "hardPointer 0"), header.written.end());
    // Lowers each recorded handle value, the seed among them, to 1, so that reading the header
    // meets a seed below the handles already in use.
    for (auto& value : header.written) {
        if (value.starts_with("handle "))
            value = "handle 1";
    }
    header.rewind();
    const KaDbHandle seed = database.handseed();
    ASSERT_TRUE(kaQuery<KaHvObjectPE>(&database)->in(&database, &header));
    EXPECT_EQ(database.handseed(), seed);
    // The header's extension rejects an object that is not a database, here a layer table.
    EXPECT_EQ(resultOf([&] { kaQuery<KaHvObjectPE>(&database)->out(copy.get(), &header); }), eInvalidInput);
}

} // namespace
