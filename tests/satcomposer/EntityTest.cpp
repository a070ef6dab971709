/*
 * Checks how records keep their names, head fields and attribute chains when a model is read,
 * edited and written. The tests start from one wire-body text, patch it where needed, read it into
 * a File, then look at the links in memory or the text written back. Attributes are added and
 * deleted through an owning entity, and refused calls must leave the chains as they were.
 */
#include "Models.h"

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(RecordNames, AreLookedUpInLowerCaseAndWrittenAsTheClassNamesThem)
{
    EXPECT_EQ(ACIS::ENTITY::EntityFactory().size(), 103u);
    std::string text(kWireBody700);
    text.replace(text.find("body"), 4, "BODY");
    text.replace(text.find("lump"), 4, "Lump");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    ASSERT_NE(file.GetBody(), nullptr);
    ASSERT_NE(file.GetBody()->GetLump(), nullptr);
    const std::string written = writeModel(file);
    // The leading line break ties the match to the start of a record, so a name written back as
    // BODY or Lump would fail here.
    EXPECT_NE(written.find("\nbody $-1"), std::string::npos);
    EXPECT_NE(written.find("\nlump $-1"), std::string::npos);
}

TEST(RecordHead, CarriesTheHistoryIdAndPatternFrom700)
{
    // The point of version 400 has neither; from 700 both, the id kept as read.
    std::string text(kWireBody700);
    // Both strings are 22 characters long, so only the id changes, from -1 to 42.
    text.replace(text.find("point $-1 -1 $-1 2 0 0"), 22, "point $-1 42 $-1 2 0 0");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    EXPECT_NE(writeModel(file).find("point $-1 42 $-1 2 0 0 #"), std::string::npos);
    const std::string old = writeModel(file, 400);
    EXPECT_NE(old.find("point $-1 2 0 0 #"), std::string::npos);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, old));
    // The version 400 text had no place for the 42, so the model read from it has -1 again.
    EXPECT_NE(writeModel(again, 700).find("point $-1 -1 $-1 2 0 0 #"), std::string::npos);
}

class AttributeChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(readModel(file_, kWireBody700));
        body_ = file_.GetBody();
        for (ACIS::Attrib*& a : chain_) {
            a = new ACIS::Attrib(&file_);
            body_->AddAttrib(a);
        }
    }

    ACIS::File file_;
    ACIS::Body* body_ = nullptr;
    ACIS::Attrib* chain_[3] = {};
};

TEST_F(AttributeChain, AddingAppendsAndRefusesWhatIsNullOrLinked)
{
    EXPECT_EQ(body_->GetAttrib(), chain_[0]);
    EXPECT_EQ(chain_[0]->next(), chain_[1]);
    EXPECT_EQ(chain_[2]->previous(), chain_[1]);
    EXPECT_EQ(chain_[2]->owner(), body_);
    ACIS::Lump* lump = body_->GetLump();
    // Null has nothing to link, and chain_[1] already sits in the body's chain, so a second owner
    // would break its neighbours' links.
    for (ACIS::Attrib* refused : {static_cast<ACIS::Attrib*>(nullptr), chain_[1]}) {
        try {
            lump->AddAttrib(refused);
            ADD_FAILURE() << "no exception";
        } catch (const ACIS::SCException& e) {
            EXPECT_EQ(e.code, ACIS::eInvalidParameter);
        }
    }
    EXPECT_EQ(lump->GetAttrib(), nullptr);
    EXPECT_EQ(chain_[1]->owner(), body_);
}

TEST_F(AttributeChain, DeletingJoinsTheNeighboursAndRefusesAnotherOwnersAttribute)
{
    // An attribute can carry attributes of its own; this one shows whether deleting its carrier
    // reaches down to it.
    auto* carried = new ACIS::Attrib(&file_);
    chain_[1]->AddAttrib(carried);
    const std::size_t records = file_.size();
    try {
        body_->GetLump()->DelAttrib(chain_[1]);
        ADD_FAILURE() << "no exception";
    } catch (const ACIS::SCException& e) {
        EXPECT_EQ(e.code, ACIS::eInvalidParameter);
    }
    // The refused call destroyed nothing: the attribute still carries its own.
    EXPECT_EQ(file_.size(), records);
    EXPECT_EQ(chain_[1]->GetAttrib(), carried);
    body_->DelAttrib(chain_[1]);
    // Only the carried attribute leaves the File. chain_[1] is unlinked but not destroyed, so the
    // lines below may still read it.
    EXPECT_EQ(file_.size(), records - 1);
    EXPECT_EQ(chain_[1]->GetAttrib(), nullptr);
    EXPECT_EQ(chain_[0]->next(), chain_[2]);
    EXPECT_EQ(chain_[2]->previous(), chain_[0]);
    EXPECT_EQ(chain_[1]->owner(), nullptr);
    EXPECT_EQ(chain_[1]->next(), nullptr);
    // The head has no previous neighbour to join, so the body's own pointer has to move on to
    // chain_[2].
    body_->DelAttrib(chain_[0]);
    EXPECT_EQ(body_->GetAttrib(), chain_[2]);
    EXPECT_EQ(chain_[2]->previous(), nullptr);
}

TEST(AttributeChains, ThatCarryThemselvesOrAnotherOwnersAreRefusedWithoutAChange)
{
    // The body's attribute carries itself, or one that carries it back, or one owned by the lump that
    // carries one of its own.
    for (const char* records :
         {"attrib $11 -1 $-1 $-1 $0 #\n", "attrib $12 -1 $-1 $-1 $0 #\nattrib $11 -1 $-1 $-1 $11 #\n",
          "attrib $12 -1 $-1 $-1 $0 #\nattrib $13 -1 $-1 $-1 $1 #\nattrib $-1 -1 $-1 $-1 $12 #\n"}) {
        SCOPED_TRACE(records);
        std::string text(kWireBody700);
        text.replace(text.find("body $-1"), 8, "body $11");
        // The wire body fills records 0 to 10, so those inserted before the end marker are
        // numbered from 11, which the body's attribute pointer now names.
        text.insert(text.find("End-of"), records);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, text));
        const std::string before = writeModel(file);
        ACIS::Body* body = file.GetBody();
        try {
            body->DelAttrib(body->GetAttrib());
            ADD_FAILURE() << "no exception";
        } catch (const ACIS::SCException& e) {
            EXPECT_EQ(e.code, ACIS::eInternalError);
        }
        // Comparing the whole text catches a half-done deletion, such as a link cut before the bad
        // chain was noticed.
        EXPECT_EQ(writeModel(file), before);
    }
}

} // namespace
} // namespace test
