/*
 * Reads small models, writes them at chosen versions in text or binary, and compares the output
 * and the model in memory with what they were before. A version word carries both the version
 * number and the bits that choose the form. Writing for an older version may rearrange or renumber
 * the model for a while, so many tests check afterwards that links and record indexes are back.
 * Texts are compared without their date line, and mostly write against write, since a first write
 * may differ from the text it was read from.
 */
#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

namespace test {

// Removes the whole second line by joining the text before the first line break to the text from
// the second break on: "a\nb\nc" becomes "a\nc". Text with fewer than two line breaks is returned
// unchanged.
std::string withoutDate(const std::string& text)
{
    const std::size_t first = text.find('\n');
    const std::size_t second = text.find('\n', first + 1);
    return first == std::string::npos || second == std::string::npos
               ? text
               : text.substr(0, first) + text.substr(second);
}

namespace {

TEST(ModelRead, WalksTheRecordsOfAWireBody)
{
    ACIS::File file;
    int word = 0;
    ASSERT_TRUE(readModel(file, kWireBody700, &word));
    EXPECT_EQ(word, 700 | kVersionWordText);
    // The text holds 11 records; the twelfth is the header record, which takes place 0 and moves
    // the others up by one in memory.
    ASSERT_EQ(file.size(), 12u); // the "asmheader" record in front
    EXPECT_EQ(file.entities()[0]->GetName(700), "asmheader");
    const ACIS::Body* body = file.GetBody();
    ASSERT_NE(body, nullptr);
    const ACIS::Wire* wire = body->GetLump()->GetShell()->GetWire();
    ASSERT_NE(wire, nullptr);
    EXPECT_TRUE(wire->containment());
    EXPECT_FALSE(body->OneFaceFound());
    EXPECT_FALSE(body->IsWireBody()); // its wire lies in its shell
    const ACIS::Edge* edge = wire->GetCoedge()->GetEdge();
    EXPECT_EQ(edge->endParameter(), 2.0);
    EXPECT_NE(edge->GetCurve(), nullptr);
    EXPECT_EQ(file.edgeCache().size(), 1u);
    EXPECT_EQ(file.vertexCache().size(), 2u);
    // The first argument picks the kind of entity, 2 for edges here and 1 for faces in a later
    // test, and the second counts from 1. A number past the last entity, or a kind with nothing to
    // find, gives null.
    EXPECT_EQ(file.GetEntBySubId(2, 1), edge);
    EXPECT_EQ(file.GetEntBySubId(2, 2), nullptr);
    EXPECT_EQ(file.GetEntBySubId(4, 1), nullptr);
}

TEST(ModelWrite, WritesTheRecordsAsRead)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    const std::string written = writeModel(file);
    // Containment "in" comes back as read; the header counts the records written, not "asmheader".
    EXPECT_EQ(written.substr(0, 13), "700 11 1 0 \r\n");
    EXPECT_NE(written.find("wire $-1 -1 $-1 $-1 $4 $2 $-1 in #"), std::string::npos);
    EXPECT_NE(written.find("End-of-ACIS-data"), std::string::npos);
    ACIS::File again;
    // The second model comes from the written text, so equal output from both shows that nothing
    // was lost or changed on the way.
    ASSERT_TRUE(readModel(again, written));
    EXPECT_EQ(withoutDate(writeModel(again)), withoutDate(written));
}

TEST(ModelWrite, RoundTripsInEveryFormAndVersion)
{
    // A model written at one version reads back and writes the same bytes again.
    for (int version : {700, 1100, 21500, 21800, 22300}) {
        for (int form : {0, kVersionWordBinary}) {
            SCOPED_TRACE(version | form);
            ACIS::File file;
            ASSERT_TRUE(readModel(file, kWireBody700));
            // The input is a version 700 text, so this first write, not the input, is what the
            // second write is measured against.
            const std::string first = writeModel(file, version | form);
            ASSERT_FALSE(first.empty());
            ACIS::File again;
            int word = 0;
            ASSERT_TRUE(readModel(again, first, &word));
            EXPECT_EQ(word & kVersionMask, version);
            EXPECT_EQ(again.size(), file.size());
            const std::string second = writeModel(again, version | form);
            // Binary output has no date line that could be cut out, so the sizes alone are
            // compared there.
            if (form == 0)
                EXPECT_EQ(withoutDate(second), withoutDate(first));
            else
                EXPECT_EQ(second.size(), first.size());
        }
    }
}

TEST(ModelWrite, MarksAndFlagsFollowTheVersion)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    const std::string sab = writeModel(file, 21800 | kVersionWordBinary);
    EXPECT_EQ(sab.substr(0, 15), "ACIS BinaryFile");
    // The mark fills 15 bytes and the three header numbers before the flags take four bytes each,
    // which puts the flags at 15 + 12. The value 12 is also the fourth number of the text header
    // checked below.
    EXPECT_EQ(sab[15 + 12], 12); // flags
    EXPECT_EQ(writeModel(file, 22300 | kVersionWordBinary).substr(0, 15), "ASM BinaryFile4");
    // From 20800 the "asmheader" record is written and counted.
    EXPECT_EQ(writeModel(file, 21800).substr(0, 14), "21800 12 2 12 ");
    // Below 200 the header is its first line alone.
    const std::string old = writeModel(file, 150);
    // The first line is 13 characters long with its line break, so finding "body" at position 13
    // shows that the other two header lines are not there.
    EXPECT_EQ(old.substr(0, 13), "150 11 1 0 \r\n");
    EXPECT_EQ(old.substr(13, 4), "body");
}

TEST(ModelWrite, OldVersionsHoldTheWireInTheBodyAndTheModelComesBack)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    const std::string old = writeModel(file, 106);
    EXPECT_EQ(old.find("lump"), std::string::npos);
    EXPECT_EQ(old.find("shell"), std::string::npos);
    // The written text has the wire in the body, but in memory the lump must be back and the body
    // must hold no wire of its own.
    EXPECT_NE(file.GetBody()->GetLump(), nullptr);
    EXPECT_EQ(file.GetBody()->GetWire(), nullptr);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, old));
    // Reading the old text does not undo that arrangement: the wire stays with the body.
    EXPECT_NE(again.GetBody()->GetWire(), nullptr);

    // A body that holds more than the wire shell keeps its lump and shell.
    std::string more(kWireBody700);
    // The body now points to record 3, the wire, directly and still has its lump, so leaving out
    // lump and shell would lose structure. The replaced piece is 22 characters long.
    more.replace(more.find("body $-1 -1 $-1 $1 $-1"), 22, "body $-1 -1 $-1 $1 $3");
    ACIS::File both;
    ASSERT_TRUE(readModel(both, more));
    const std::string kept = writeModel(both, 106);
    // The leading line break ties the match to the start of a record.
    EXPECT_NE(kept.find("\nlump "), std::string::npos);
    EXPECT_NE(kept.find("\nshell "), std::string::npos);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST(ModelWrite, AFailedWriteLeavesTheModelAsItWas)
{
    // Edge parameters of a version 400 model are not stored; writing it at 700 finds them from the curve
    // and leaves the model as it was.
    std::string old(kWireBody700);
    // The first three characters of the text are its version number. The steps below then bring
    // the records and the header into the shape a version 400 text has.
    old.replace(0, 3, "400");
    // The order of the pairs matters. The first cuts two fields from the head of each record that
    // has them, and the edge pattern of the second is written for heads already shortened that
    // way; it then removes the parameters 0 and 2.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{" -1 $-1 ", " "},
          {"edge $-1 $6 0 $7 2 $4 $8 forward @7 unknown", "edge $-1 $6 $7 $4 $8 forward"}}) {
        // The search goes on behind the inserted text, so a replacement is not itself searched
        // again.
        for (std::size_t at = old.find(from); at != std::string::npos; at = old.find(from, at + to.size()))
            old.replace(at, from.size(), to);
    }
    // At this version string lengths stand without the "@", so the header strings have to change
    // as well.
    old.replace(old.find("@5 maker @12 ACIS 7.00 NT @24"), 29, "5 maker 12 ACIS 7.00 NT 24");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, old));
    const std::string before = withoutDate(writeModel(file));
    ASSERT_FALSE(before.empty());
    EXPECT_NE(writeModel(file, 700).find("edge $-1 -1 $-1 $6 0 $7 2 $4 $8 forward @7 unknown #"),
              std::string::npos);
    // Writing must not leave audit information attached to the model.
    EXPECT_EQ(file.getAuditInfo(), nullptr);
    // Each index has to equal the record's place, or pointers in a later write would name the
    // wrong records.
    for (std::size_t i = 0; i < file.size(); ++i)
        EXPECT_EQ(file.entities()[i]->index(), static_cast<std::int64_t>(i));
    EXPECT_EQ(withoutDate(writeModel(file)), before);
}

TEST(ModelRead, FacesOfDeeperSubshellsAreNumberedAfterAllOthers)
{
    // Two shells: the first holds a subshell whose child holds a face, the second a face of its own.
    const std::string text = "700 0 1 0 \n@1 m @1 v @1 d \n1 1e-06 1e-10 \n"
                             "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                             "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                             "shell $-1 -1 $-1 $3 $4 $-1 $-1 $1 #\n"
                             "shell $-1 -1 $-1 $-1 $-1 $7 $-1 $1 #\n"
                             "subshell $-1 -1 $-1 $-1 $5 $-1 $-1 #\n"
                             "subshell $-1 -1 $4 $-1 $-1 $6 $-1 #\n"
                             "face $-1 -1 $-1 $-1 $-1 $2 $5 $-1 forward single #\n"
                             "face $-1 -1 $-1 $-1 $-1 $3 $-1 $-1 forward single #\n"
                             "End-of-ACIS-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    ASSERT_EQ(file.faceCache().size(), 2u);
    // Number 1 goes to record 7, which hangs directly on the second shell. Record 6 comes earlier
    // in the text and belongs to the first shell, but sits two subshells deep and so gets number
    // 2.
    const auto* own = ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 1));
    const auto* deeper = ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 2));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(own->GetSubshell(), nullptr);
    EXPECT_NE(deeper->GetSubshell(), nullptr);
}

TEST(ModelRead, ClearForgetsTheCaches)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    // The lookup has to succeed first; otherwise the null after clearing would prove nothing.
    ASSERT_NE(file.GetEntBySubId(2, 1), nullptr);
    file.Clear();
    EXPECT_EQ(file.GetEntBySubId(2, 1), nullptr);
    // Clearing sets the version to 400 and does not keep the 700 that was read.
    EXPECT_EQ(file.GetVersion(), 400);
    EXPECT_EQ(file.GetBody(), nullptr);
}

} // namespace
} // namespace test

namespace test {
namespace {

// Puts the record on a line of its own just before the end marker, so it becomes the last one,
// number 11, and the numbers of the existing records stay valid. The pointers inside the given
// record must be written with that in mind.
std::string withRecord(std::string_view record)
{
    std::string text(kWireBody700);
    return text.insert(text.find("End-of"), std::string(record) + "\n");
}

TEST(ModelWrite, AWriteThatThrowsPutsTheWireBackInItsShell)
{
    // Below 700 a kept string cannot hold a "#"; the write is refused after the wire body was adapted.
    ACIS::File file;
    // The length 4 covers "(#6)", so the reader takes the "#" inside as part of the string and not
    // as the end of the record.
    ASSERT_TRUE(readModel(file, withRecord("foo-bar $-1 -1 @4 (#6) #")));
    const std::string before = withoutDate(writeModel(file));
    // An empty string is how a refused write shows itself here.
    EXPECT_EQ(writeModel(file, 106), "");
    const ACIS::Body* body = file.GetBody();
    ASSERT_NE(body->GetLump(), nullptr);
    EXPECT_EQ(body->GetWire(), nullptr);
    // The link back from the wire is checked too: it must name the shell again, since a wire
    // placed in the shell but still pointing to the body would be half restored.
    EXPECT_EQ(body->GetLump()->GetShell()->GetWire()->GetEntity(), body->GetLump()->GetShell());
    for (std::size_t i = 0; i < file.size(); ++i)
        EXPECT_EQ(file.entities()[i]->index(), static_cast<std::int64_t>(i));
    EXPECT_EQ(withoutDate(writeModel(file)), before);
}

// Writes through a memory stream and returns its content, or an empty string when the write fails.
// Callers choose the kind of save, which has to match the flag used when the result is read.
std::string saved(ACIS::File& file, int versionWord, bool standardSave)
{
    auto stream = KaMemoryStream::createNew();
    return file.SatOut(stream.get(), versionWord, standardSave) ? contentOf(*stream) : std::string();
}

// Outside a standard save, points and curves carry one more integer after their head. Read so, it is kept
// and written back so, in either form; a standard save leaves it out.
TEST(ModelWrite, ANonStandardSaveKeepsTheExtraIntegersOfPointsAndCurves)
{
    // The curve's integer, 7, stands before its coordinates, while those of the points, 5 and 6,
    // stand behind theirs: "2 0 0 6" is the point (2, 0, 0) with 6 kept beside it.
    std::string text = replaced(std::string(kWireBody700), "straight-curve $-1 -1 $-1 0 0 0",
                                "straight-curve $-1 -1 $-1 7 0 0 0");
    text = replaced(text, "point $-1 -1 $-1 0 0 0 #", "point $-1 -1 $-1 0 0 0 5 #");
    text = replaced(text, "point $-1 -1 $-1 2 0 0 #", "point $-1 -1 $-1 2 0 0 6 #");
    ACIS::File file;
    ASSERT_TRUE(file.SatIn(streamOf(text).get(), nullptr, false));
    const ACIS::Edge* edge = file.GetBody()->GetLump()->GetShell()->GetWire()->GetCoedge()->GetEdge();
    EXPECT_EQ(edge->GetEnd()->getPoint(), KaGePoint3d(2, 0, 0));
    const std::unique_ptr<KaGeCurve3d> curve(edge->getGeCurve());
    ASSERT_NE(curve, nullptr);
    // The line starts at the origin and runs along x, so parameter 1.5 gives (1.5, 0, 0). Had the
    // 7 been taken for a coordinate, the result would be shifted.
    EXPECT_EQ(curve->evalPoint(1.5), KaGePoint3d(1.5, 0, 0));

    const std::string written = saved(file, 700, false);
    for (const char* line : {"straight-curve $-1 -1 $-1 7 0 0 0 1 0 0 I I #", "point $-1 -1 $-1 0 0 0 5 #",
                             "point $-1 -1 $-1 2 0 0 6 #"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    // Goes through binary and back to text at 700, so that the integers kept in binary can be
    // compared as text.
    ACIS::File binary;
    ASSERT_TRUE(binary.SatIn(streamOf(saved(file, 21800 | kVersionWordBinary, false)).get(), nullptr, false));
    EXPECT_EQ(withoutDate(saved(binary, 700, false)), withoutDate(written));

    // This model never had the extra integers, so equal output shows that a standard save leaves
    // no trace of them.
    ACIS::File standard;
    ASSERT_TRUE(readModel(standard, kWireBody700));
    EXPECT_EQ(withoutDate(saved(file, 700, true)), withoutDate(writeModel(standard)));
}

TEST(ModelWrite, LeavesOutWhatTheVersionOrTheFlagsLeaveOut)
{
    // The body carries an attribute, record 11.
    std::string text = withRecord("attrib $-1 -1 $-1 $-1 $0 #");
    // The first pointer of the body now names record 11, and the attribute's $0 points back to the
    // body, which links the two both ways.
    text.replace(text.find("body $-1"), 8, "body $11");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    ASSERT_NE(file.GetBody()->GetAttrib(), nullptr);

    // A write that numbers records other than by their places gives every record its place back.
    const auto expectNumberedByPlace = [](const ACIS::File& model) {
        for (std::size_t i = 0; i < model.size(); ++i)
            EXPECT_EQ(model.entities()[i]->index(), static_cast<std::int64_t>(i));
    };
    const std::string old = writeModel(file, 105);
    EXPECT_EQ(old.find("asmheader"), std::string::npos);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, old));
    EXPECT_EQ(again.entities()[0]->GetName(105), "asmheader"); // in memory only
    // The texts are compared whole because a header below version 200 has no date line.
    EXPECT_EQ(writeModel(again, 105), old);
    // In memory the header record holds place 0, but in this text the body is record 0, so the
    // write had to number records one lower than their places.
    expectNumberedByPlace(again);

    ACIS::AUXStreamBufKAOut bytes;
    ACIS::ExportFlags flags;
    // With the attribute dropped, the count falls from 12 to 11 and the body's pointer to it is
    // written as $-1, so no pointer names a record that is not there.
    flags.keepAttributes = false;
    ASSERT_TRUE(file.Export(bytes, true, 700, false, flags, nullptr));
    EXPECT_EQ(bytes.text().substr(0, 11), "700 11 1 0 ");
    EXPECT_NE(bytes.text().find("body $-1 -1 $-1 $1 $-1 $-1 #"), std::string::npos);
    EXPECT_EQ(bytes.text().find("attrib $"), std::string::npos);
    // The attribute is left out of the output alone; the model still holds it.
    EXPECT_NE(file.GetBody()->GetAttrib(), nullptr);
    expectNumberedByPlace(file);
}

} // namespace
} // namespace test
