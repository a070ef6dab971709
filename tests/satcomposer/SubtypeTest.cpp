/*
 * Checks how subtype objects share one definition in a stream: the first save writes it in full,
 * later ones refer to it by number, and a reader resolves that number to the object it made
 * before. The numbers belong to the stream's state, so a roll back has to undo them with the
 * bytes.
 */
#include "Models.h"

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/Subtype.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A subtype of this test alone: one real.
class Sample final : public ACIS::SUBTYPE_OBJECT {
public:
    explicit Sample(ACIS::File* file) : SUBTYPE_OBJECT(file) {}
    ACIS::AUXStreamIn& Import(ACIS::AUXStreamIn& in) override { return in >> value; }
    ACIS::AUXStreamOut& Export(ACIS::AUXStreamOut& out) const override { return out << value; }
    KaAnsiString GetName(long) const override { return "sample"; }

    double value = 1.5;
};

constexpr std::int64_t kVersion = 700;

TEST(Subtype, IsWrittenOnceAndThenReferredTo)
{
    ACIS::File file;
    auto* sample = new Sample(&file);
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutTextKA out(kVersion, bytes, 1e-7);
    ACIS::SUBTYPE_OBJECT::SaveToStream(sample, out);
    ACIS::SUBTYPE_OBJECT::SaveToStream(sample, out);
    // The first object gets number 0, so the second save is a reference and repeats no data.
    EXPECT_EQ(bytes.text(), "{ sample 1.5 } { ref 0 } ");
    EXPECT_THROW(ACIS::SUBTYPE_OBJECT::SaveToStream(nullptr, out), ACIS::SCException);
}

TEST(Subtype, ARollBackTakesBackBytesAndNumbers)
{
    ACIS::File file;
    auto* sample = new Sample(&file);
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutTextKA out(kVersion, bytes, 1e-7);
    out << std::int64_t{7};
    const auto mark = out.mark(file);
    ACIS::SUBTYPE_OBJECT::SaveToStream(sample, out);
    out.rollBack(mark, file);
    EXPECT_EQ(bytes.text(), "7 ");
    ACIS::SUBTYPE_OBJECT::SaveToStream(sample, out);
    // Written in full again: had the number survived the roll back, this would be "{ ref 0 }" with
    // no definition before it.
    EXPECT_EQ(bytes.text(), "7 { sample 1.5 } ");
}

TEST(Subtype, AnUnknownNameIsKeptAndAReferenceFindsIt)
{
    ACIS::File file;
    ACIS::AUXStreamBufKAIn bytes(std::string_view("{ Mystery } { ref 0 } { ref 5 } "));
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, kVersion);
    ACIS::SUBTYPE_OBJECT* first = ACIS::SUBTYPE_OBJECT::CreateFromStream(&file, in);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(kVersion), "Mystery");
    EXPECT_EQ(ACIS::SUBTYPE_OBJECT::CreateFromStream(&file, in), first);
    // Number 5 was never given out, so the answer is null and not an exception.
    EXPECT_EQ(ACIS::SUBTYPE_OBJECT::CreateFromStream(&file, in), nullptr);
}

} // namespace
} // namespace test
