/*
 * Checks colours, materials, mappers and subentity history set through a model, a face or an edge,
 * and how bodies and faces are classified. The tests read a small text model, often with
 * attributes chained to its face, edit it, and then ask the entities or search the written text.
 * Much of this concerns the record table: a removed attribute must leave no empty slot, wrong
 * index or stale reference, even when an edit throws midway. The model-wide edits do this upkeep
 * themselves, while after a call on a face the tests run compactTable and then RestoreIndexing.
 */
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/attributes/HistoryAttribs.h"
#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/AuditSinks.h"
#include "tests/satcomposer/Box.h"
#include "tests/satcomposer/Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace test {
namespace {

// One planar face bounded by one circular edge, at version 700; `faceAttrib` is the face's first
// attribute and `extra` records after the point (record 11 on).
std::string faceModel(std::string_view faceAttrib = "$-1", std::string_view extra = "",
                      std::string_view loop = "$4")
{
    // The records count from 0: body 0, lump 1, shell 2, face 3, loop 4, coedge 5, edge 6, vertex
    // 7, ellipse 8, plane 9, point 10. An attribute in `extra` thus names its owner as $3, and the
    // first one is reached by passing "$11" as `faceAttrib`. The edge starts and ends at vertex 7,
    // and its coedge is its own neighbour on both sides. Text in `extra` must end with a line
    // break, or the end marker would join the last record.
    return "700 0 1 0 \n@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
           "1 9.9999999999999995e-07 1e-10 \n"
           "body $-1 -1 $-1 $1 $-1 $-1 #\n"
           "lump $-1 -1 $-1 $-1 $2 $0 #\n"
           "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
           "face " +
           std::string(faceAttrib) + " -1 $-1 $-1 " + std::string(loop) +
           " $2 $-1 $9 forward single #\n"
           "loop $-1 -1 $-1 $-1 $5 $3 #\n"
           "coedge $-1 -1 $-1 $5 $5 $-1 $6 forward $4 $-1 #\n"
           "edge $-1 -1 $-1 $7 0 $7 6.2831853071795862 $5 $8 forward @7 unknown #\n"
           "vertex $-1 -1 $-1 $6 $10 #\n"
           "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I #\n"
           "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
           "point $-1 -1 $-1 1 0 0 #\n" +
           std::string(extra) + "End-of-ACIS-data\n";
}

using Edit = std::function<void(ACIS::File&)>;

// The model-wide colour, material and mapper setters, the colour one for the colour kinds given.
std::vector<Edit> wholeModelSetters(ACIS::ColorType colours)
{
    // Shared by the numbering test, where the edits succeed, and the failure test, where they
    // throw. The latter restricts the colours to true colours, the kind it has put on the face.
    return {
        [colours](ACIS::File& f) { f.SetColor(0xFF8000, 3, colours, false); },
        [](ACIS::File& f) {
            unsigned long id = 8;
            f.SetMaterial(id, false);
        },
        [](ACIS::File& f) {
            KaGeMatrix3d m;
            unsigned char projection = 1, tiling = 2, autoTransform = 3;
            f.SetMaterialMapper(m, projection, tiling, autoTransform, false);
        },
    };
}

// Type 1 stands for faces, 2 for edges and 3 for vertices. Numbers within a type start at 1,
// whereas slots in entities() start at 0 with the header.
ACIS::Face* faceOf(const ACIS::File& file)
{
    return ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 1));
}

ACIS::Edge* edgeOf(const ACIS::File& file)
{
    return ACIS::entity_cast<ACIS::Edge>(file.GetEntBySubId(2, 1));
}

// Moves on by one character after a hit, so overlapping hits count as well. Searches for
// color-adesk-attrib put the line break in front; without it the end of truecolor-adesk-attrib
// would match too.
std::size_t count(const std::string& text, std::string_view word)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// Sets all three kinds of colour twice and expects the values of the second call on the face and
// on its edge: index 5, 0xFF8000, and a green of 0x80, which is 128 / 255.
TEST(ModelColours, ComeBackAfterAWriteAndTheSecondSettingWins)
{
    for (int form : {0, kVersionWordBinary}) {
        SCOPED_TRACE(form);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, faceModel()));
        file.SetColor(0x102030, 3, ACIS::kAllColors, false);
        file.SetColor(0xFF8000, 5, ACIS::kAllColors, false);
        ACIS::File again;
        ASSERT_TRUE(readModel(again, writeModel(file, 700 | form)));
        for (const ACIS::ColoredEntity* entity : {static_cast<ACIS::ColoredEntity*>(faceOf(again)),
                                                  static_cast<ACIS::ColoredEntity*>(edgeOf(again))}) {
            ASSERT_NE(entity, nullptr);
            unsigned short index = 0;
            unsigned int color = 0;
            KaGeVector3d rgb;
            ASSERT_TRUE(entity->GetColorIndex(index));
            ASSERT_TRUE(entity->GetTrueColor(color));
            ASSERT_TRUE(entity->GetStTrueColor(rgb));
            EXPECT_EQ(index, 5);
            EXPECT_EQ(color, 0xFF8000u);
            EXPECT_EQ(rgb.y, 128 / 255.0);
        }
        // Two records and not four: the second setting replaced the index colours of the first
        // instead of adding to them.
        EXPECT_EQ(count(writeModel(again), "\ncolor-adesk-attrib"), 2u); // one on the face, one on the edge
    }
}

// Colours given in one model stay with its records when another model takes them and the first goes.
TEST(ModelColours, GivenInOneModelOutliveItInAMergedOne)
{
    ACIS::File merged;
    ASSERT_TRUE(readModel(merged, faceModel()));
    auto source = std::make_unique<ACIS::File>();
    ASSERT_TRUE(readModel(*source, faceModel()));
    source->SetColor(0x102030, 3, ACIS::kAllColors, false);
    KaArray<ACIS::File*> others;
    others.push_back(source.get());
    ASSERT_TRUE(merged.appendFiles(others, false));
    // Destroying the source before writing is the point of the test: a colour still belonging to
    // it would be freed memory by now. The merged model had no colours of its own, so the two
    // counted below came from the source.
    source.reset();
    EXPECT_EQ(count(writeModel(merged), "\ncolor-adesk-attrib"), 2u);
    merged.ClearColorAttributes();
    EXPECT_EQ(count(writeModel(merged), "\ncolor-adesk-attrib"), 0u);
}

TEST(ModelColours, DropOtherKindsAndClearAll)
{
    ACIS::File file;
    // Record 11 names 12 as its next and 12 names 11 as its previous, so the face starts with an
    // index colour followed by a true colour.
    ASSERT_TRUE(readModel(file, faceModel("$11", "color-adesk-attrib $-1 -1 $12 $-1 $3 4 #\n"
                                                 "truecolor-adesk-attrib $-1 -1 $-1 $11 $3 255 #\n")));
    // Setting a true colour replaces the 255 and also drops the index colour 4, although that is
    // of another kind.
    file.SetColor(7, 0, ACIS::kTrueColor, false);
    unsigned short index = 0;
    unsigned int color = 0;
    EXPECT_FALSE(faceOf(file)->GetColorIndex(index));
    ASSERT_TRUE(faceOf(file)->GetTrueColor(color));
    EXPECT_EQ(color, 7u);
    // The edge had no colour: it takes its own now, and the face's true colour before.
    EXPECT_TRUE(edgeOf(file)->GetTrueColor(color));
    // Removing and adding records shifts slots, and an entity's index must still equal its place
    // in the table.
    for (std::size_t i = 0; i < file.size(); ++i)
        EXPECT_EQ(file.entities()[i]->index(), static_cast<std::int64_t>(i));
    file.ClearColorAttributes();
    EXPECT_FALSE(faceOf(file)->hasColor(ACIS::kAllColors));
    EXPECT_FALSE(edgeOf(file)->hasColor(ACIS::kAllColors));
    // The model was read with 14 entries. Both colours from the file are gone, and so is the one
    // the edge received in between.
    EXPECT_EQ(file.size(), 12u); // the header and the eleven records of the model
}

// Colour 11 has no owner and is not in the face's chain, so clearing does not remove it. The
// material, read after it as record 12, is written before it afterwards.
TEST(ModelColours, ClearingLeavesAColourWithoutOwnerAtTheEnd)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel("$12", "color-adesk-attrib $-1 -1 $-1 $-1 $-1 4 #\n"
                                                 "material-adesk-attrib $-1 -1 $-1 $-1 $3 3 0 #\n")));
    file.ClearColorAttributes();
    EXPECT_FALSE(faceOf(file)->hasColor(ACIS::kAllColors));
    const std::string written = writeModel(file);
    const std::size_t material = written.find("\nmaterial-adesk-attrib $-1 -1 $-1 $-1 $3 3 0 #");
    const std::size_t colour = written.find("\ncolor-adesk-attrib $-1 -1 $-1 $-1 $-1 4 #");
    ASSERT_NE(material, std::string::npos);
    ASSERT_NE(colour, std::string::npos);
    EXPECT_LT(material, colour);
}

// A record the model does not know keeps a reference to the edge's colour. The edits that destroy the
// colour leave that reference null; it must name neither freed memory nor the colour made after it.
TEST(ModelColours, ADestroyedColourLeavesNoReferenceBehind)
{
    const std::function<void(ACIS::File&)> edits[] = {
        [](ACIS::File& f) { f.SetColor(7, 3, ACIS::kIndexColor, false); },
        [](ACIS::File& f) { f.ClearColorAttributes(); },
    };
    // The colour appended below has to become record 11, so the model must end with record 10, and
    // its edge must be record 5, the owner the colour names.
    const std::string model = replaced(std::string(kWireBody700), "\nedge $-1", "\nedge $11");
    const std::string text = replaced(model, "End-of-ACIS-data",
                                      "truecolor-adesk-attrib $-1 -1 $-1 $-1 $5 255 #\n"
                                      "foo-bar $-1 -1 $11 #\nEnd-of-ACIS-data");
    for (std::size_t e = 0; e < std::size(edits); ++e) {
        SCOPED_TRACE(e);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, text));
        edits[e](file);
        const std::string written = writeModel(file);
        EXPECT_EQ(count(written, "truecolor-adesk-attrib"), 0u);
        EXPECT_NE(written.find("\nfoo-bar $-1 -1 $-1 #"), std::string::npos) << written;
    }
}

// The same for a face's own calls, which leave the compaction to their caller: after it, a record the
// model does not know and a generic attribute that named the removed attribute name nothing.
TEST(ModelColours, AnEntitysOwnRemovalLeavesNoReferenceBehind)
{
    struct Case {
        std::string_view removed; // record 11, the face's first attribute, and its value
        std::string_view value;
        std::function<void(ACIS::Face&)> call;
    };
    const Case cases[] = {
        {"truecolor-adesk-attrib", " 255", [](ACIS::Face& f) { f.ClearColorAttributes(ACIS::kAllColors); }},
        {"truecolor-adesk-attrib", " 255",
         [](ACIS::Face& f) { f.SetColor(7, 3, true, false, ACIS::kIndexColor); }},
        {"material-adesk-attrib", " 3 0",
         [](ACIS::Face& f) {
             unsigned long material = 5;
             f.setMaterial(material);
         }},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array, so a failure shows the position of the case.
        SCOPED_TRACE(&c - cases);
        ACIS::File file;
        ASSERT_TRUE(readModel(
            file, faceModel("$11", std::string(c.removed) + " $-1 -1 $12 $-1 $3" + std::string(c.value) +
                                       " #\n"
                                       "entity_attrib-name_attrib-gen-attrib $-1 -1 $-1 $11 $3 "
                                       "lose lose lose lose @1 e $11 #\n"
                                       "foo-bar $-1 -1 $11 #\n")));
        // The removed attribute is record 11, named by the face, by the generic attribute 12 and
        // by foo-bar 13. The face must let go of it within the call; the other two references are
        // cleared by the compaction after it.
        c.call(*faceOf(file));
        file.compactTable();
        file.RestoreIndexing(true, 0);
        const std::string written = writeModel(file);
        // Owner and value together mark the old record: "$3 255 #" cannot match the new index
        // colour, which ends in "$3 3 #", nor can "$3 3 0 #" match the new material, which holds
        // 5.
        EXPECT_EQ(written.find("$3" + std::string(c.value) + " #"), std::string::npos) << written;
        EXPECT_NE(written.find(" @1 e $-1 #"), std::string::npos) << written;
        EXPECT_NE(written.find("\nfoo-bar $-1 -1 $-1 #"), std::string::npos) << written;
    }
}

// A chain read from a file that runs back into itself: once the first colour is removed, the second
// still names it as its next and refuses to be unlinked. It stays in the chain and in the table, so the
// compaction clears its reference to the removed one and it is written as the face's attribute.
TEST(ModelColours, AColourThatRefusesRemovalStaysInTheTable)
{
    const std::function<void(ACIS::Face&)> calls[] = {
        [](ACIS::Face& f) { f.ClearColorAttributes(ACIS::kAllColors); },
        [](ACIS::Face& f) { f.SetColor(7, 3, true, false, ACIS::kIndexColor); },
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(&call - calls);
        ACIS::File file;
        // Record 12 names 11 both as its next and as its previous, which closes the ring.
        ASSERT_TRUE(readModel(file, faceModel("$11", "truecolor-adesk-attrib $-1 -1 $12 $-1 $3 255 #\n"
                                                     "truecolor-adesk-attrib $-1 -1 $11 $11 $3 7 #\n")));
        ACIS::Face* face = faceOf(file);
        // The exception reaches the caller with the edit half done: 255 is gone and 7 is still
        // attached. The steps below must cope with that state.
        EXPECT_THROW(call(*face), ACIS::SCException);
        file.compactTable();
        file.RestoreIndexing(true, 0);
        const std::string written = writeModel(file);
        EXPECT_EQ(count(written, "\ntruecolor-adesk-attrib"), 1u) << written;
        // With the first colour gone, the survivor moves up from 12 to 11, and its two links to
        // the removed record are written as $-1.
        EXPECT_NE(written.find("\nface $11 "), std::string::npos) << written;
        EXPECT_NE(written.find("\ntruecolor-adesk-attrib $-1 -1 $-1 $-1 $3 7 #"), std::string::npos)
            << written;
    }
}

// A true colour got from an edge need not be its own: without one it gives its face's, here 255.
// That colour is not turned into an index, so the index query still fails.
TEST(ModelColours, AnEdgeWithoutTrueColourAnswersItsFaces)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel("$11", "truecolor-adesk-attrib $-1 -1 $-1 $-1 $3 255 #\n")));
    unsigned int color = 0;
    ASSERT_TRUE(edgeOf(file)->GetTrueColor(color));
    EXPECT_EQ(color, 255u);
    unsigned short index = 0;
    EXPECT_FALSE(edgeOf(file)->GetColorIndex(index));
}

TEST(ModelColours, OfAFaceWithoutLoopsAreSetOnTheFace)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel("$-1", "", "$-1")));
    // Slot 4 is record 3 of the text, the face, because the header takes slot 0.
    ACIS::ENTITY* face = file.entities()[4]; // the header goes first
    ASSERT_NE(ACIS::entity_cast<ACIS::Face>(face), nullptr);
    file.SetSubentColor(face, 9, 2, ACIS::kIndexColor, false);
    unsigned short index = 0;
    ASSERT_TRUE(ACIS::entity_cast<ACIS::Face>(face)->GetColorIndex(index));
    // For the index kind the value stored is the second number, 2, and not the colour 9.
    EXPECT_EQ(index, 2);
}

// The whole-model setters number the faces, edges and vertices again, also when they delete nothing:
// an edge split off since the last numbering gets its number.
TEST(ModelColours, AndMaterialsNumberAnEdgeAddedSinceTheLastNumbering)
{
    const std::vector<Edit> setters = wholeModelSetters(ACIS::kAllColors);
    for (const auto& set : setters) {
        ACIS::File file;
        ASSERT_TRUE(readModel(file, faceModel()));
        // Makes sure that the cache holds the old state; otherwise the 2 below could come from a
        // first numbering instead of a renewed one.
        ASSERT_EQ(file.edgeCache().size(), 1u);
        // The circle has radius 1 and its vertex at 1 0 0, so this point lies opposite the vertex
        // and cuts the one edge into two.
        edgeOf(file)->GetCoedge()->SplitAtPoint({-1, 0, 0});
        set(file);
        ASSERT_EQ(file.edgeCache().size(), 2u);
        EXPECT_NE(ACIS::entity_cast<ACIS::Edge>(file.GetEntBySubId(2, 2)), nullptr);
    }
}

// The old material is second in the chain, behind a colour, so looking at the first attribute
// alone would miss it.
TEST(ModelMaterials, ReplaceAnOldMaterialWhereverItStands)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel("$11", "color-adesk-attrib $-1 -1 $12 $-1 $3 4 #\n"
                                                 "material-adesk-attrib $-1 -1 $-1 $11 $3 3 0 #\n")));
    EXPECT_TRUE(file.hasMaterials());
    unsigned long id = (1ul << 32) + 5;
    file.SetMaterial(id, false);
    unsigned long read = 0;
    ASSERT_TRUE(faceOf(file)->getMaterial(read));
    EXPECT_EQ(read, id);
    const std::string written = writeModel(file);
    EXPECT_EQ(count(written, "\nmaterial-adesk-attrib"), 1u);
    // The id is stored as low word 5 and high word 1. The link back to $11 shows that the colour
    // in front was left in place.
    EXPECT_NE(written.find("material-adesk-attrib $-1 -1 $-1 $11 $3 5 1 #"), std::string::npos);
}

TEST(ModelMaterials, SetOnOneFaceOnlyWhenTheFaceExists)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel()));
    unsigned long id = 8;
    // Type 2 is an edge, which takes no material here, and the model has no second face. Both
    // calls must return false and create nothing, as the next check confirms.
    EXPECT_FALSE(file.SetSubentMaterial(2, 1, id));
    EXPECT_FALSE(file.SetSubentMaterial(1, 2, id));
    EXPECT_FALSE(file.hasMaterials());
    KaGeMatrix3d m;
    m(0, 3) = 4.0;
    unsigned char projection = 1, tiling = 2, autoTransform = 3;
    EXPECT_TRUE(file.SetSubentMaterialMapper(1, 1, m, projection, tiling, autoTransform));
    EXPECT_TRUE(file.SetSubentMaterial(1, 1, id));
    ACIS::File again;
    ASSERT_TRUE(readModel(again, writeModel(file, 700 | kVersionWordBinary)));
    KaGeMatrix3d got;
    unsigned char p = 0, t = 0, a = 0;
    ASSERT_TRUE(faceOf(again)->getMaterialMapper(got, p, t, a));
    EXPECT_EQ(got(0, 3), 4.0);
    // Puts three values into one number: 1 + 10 * 2 + 100 * 3 = 321. Two of them swapped would
    // give another sum.
    EXPECT_EQ(p + 10 * t + 100 * a, 321);
    unsigned long read = 0;
    ASSERT_TRUE(faceOf(again)->getMaterial(read));
    EXPECT_EQ(read, 8u);
}

// The setters return without an error in this context but leave nothing behind, and the queries
// are made while it still applies.
TEST(ModelMaterials, AreNeitherSetNorReadWithoutColours)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel()));
    file.setContextType(ACIS::File::kContextNoColors);
    unsigned long id = 8;
    file.SetMaterial(id, false);
    file.SetColor(1, 1, ACIS::kAllColors, false);
    EXPECT_FALSE(file.hasMaterials());
    EXPECT_FALSE(faceOf(file)->hasColor(ACIS::kAllColors));
}

// One counter runs through all three types: the face gets 1, the edge 2 and the vertex 3, each as
// the triple 7, number, 0.
TEST(SubentityHistory, NumbersFacesThenEdgesThenVertices)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel()));
    file.SetPerSubentityAttributes(7);
    long expected = 1;
    for (int type : {1, 2, 3}) {
        const ACIS::ENTITY* entity = file.GetEntBySubId(type, 1);
        ASSERT_NE(entity, nullptr);
        const auto* history = dynamic_cast<const ACIS::Adesksolidhistory_persubent*>(entity->GetAttrib());
        ASSERT_NE(history, nullptr);
        // EXPECT_EQ evaluates its arguments once, so the counter goes up by one per type. The
        // parentheses around the vector keep the preprocessor from splitting the macro's arguments
        // at the commas inside the braces.
        EXPECT_EQ(history->entries(),
                  (std::vector<ACIS::Adesksolidhistory_persubent::Triple>{{7, expected++, 0}}));
    }
    // The 1 behind the owner is the number of triples; 7 1 0 is the face's own triple.
    EXPECT_NE(writeModel(file).find("persubent-acadsolidhistory-attrib $-1 -1 $-1 $-1 $3 1 7 1 0 #"),
              std::string::npos);
}

// getFaceType counts faces from 0, so 5 is the last of the box, unlike GetEntBySubId, which starts
// at 1. Switching the faces to double and back must bring the body type back as well.
TEST(ModelClassification, TellsBodiesAndFacesApart)
{
    ACIS::File empty;
    EXPECT_EQ(empty.bodyType(), ACIS::File::kBodyNone);

    // The one face's circular edge has a single coedge, so the face is of the double kind; the body is
    // still a planar single face.
    ACIS::File face;
    ASSERT_TRUE(readModel(face, faceModel()));
    EXPECT_EQ(face.bodyType(), ACIS::File::kBodyPlanarSingleFace);
    EXPECT_EQ(face.getFaceType(0), ACIS::File::kFaceTypeDouble);

    ACIS::File box;
    ASSERT_TRUE(readModel(box, kBox700));
    EXPECT_EQ(box.bodyType(), ACIS::File::kBodySingleSided);
    for (unsigned int i = 0; i < 6; ++i)
        EXPECT_EQ(box.getFaceType(i), ACIS::File::kFaceTypeSingle) << i;
    EXPECT_TRUE(box.ChangeFacesDoubleSidedParam(true));
    EXPECT_EQ(box.getFaceType(5), ACIS::File::kFaceTypeDouble);
    EXPECT_EQ(box.bodyType(), ACIS::File::kBodyDoubleSided);
    EXPECT_NE(writeModel(box).find(" double out "), std::string::npos);
    EXPECT_TRUE(box.ChangeFacesDoubleSidedParam(false));
    EXPECT_EQ(box.bodyType(), ACIS::File::kBodySingleSided);
}

TEST(HostColours, AreAnsweredThroughTheFaceAndEdgeInterfaces)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, faceModel()));
    file.SetSubentColor(faceOf(file), 0x102030, 5, static_cast<ACIS::ColorType>(ACIS::kTrueColor), false);
    // With false as the third argument the edge keeps the true colour it got from the line before;
    // the calls in this file that pass true remove the other kind.
    edgeOf(file)->SetColor(0, 9, false, false, ACIS::kIndexColor);
    unsigned long material = 12;
    ASSERT_TRUE(faceOf(file)->setMaterial(material));

    // The queries run on a model read back from the written text and through the interface types,
    // so they depend on what was stored and not on the state left by the setters.
    ACIS::File read;
    ASSERT_TRUE(readModel(read, writeModel(file)));
    const KaIBrFace& face = *faceOf(read);
    const KaIBrEdge& edge = *edgeOf(read);
    unsigned int color = 0;
    unsigned short index = 0;
    unsigned long id = 0;
    KaString name;
    EXPECT_TRUE(face.getTrueColor(color));
    EXPECT_EQ(color, 0x102030u);
    EXPECT_FALSE(face.getColorIndex(index));
    EXPECT_TRUE(face.getMaterial(id));
    EXPECT_EQ(id, 12u);
    // The material was set by number, so asking for a name returns false and leaves the string
    // empty.
    EXPECT_FALSE(face.getMaterial(name));
    EXPECT_TRUE(name.empty());
    // The edge's own true colour was set along the face's loop; its index is its own.
    EXPECT_TRUE(edge.getColorIndex(index));
    EXPECT_EQ(index, 9);
    EXPECT_TRUE(edge.hasColor(ACIS::kIndexColor | ACIS::kTrueColor));
    EXPECT_FALSE(edge.hasColor(ACIS::kRgbColor));

    // Without colours nothing is answered and nothing is cleared.
    read.setContextType(ACIS::File::kContextNoColors);
    EXPECT_FALSE(face.getTrueColor(color));
    EXPECT_FALSE(face.getMaterial(id));
    EXPECT_FALSE(edge.getColorIndex(index));
    EXPECT_FALSE(edgeOf(read)->ClearColorAttributes(ACIS::kAllColors));
    read.setContextType(ACIS::File::kContextDefault);
    EXPECT_TRUE(edge.getColorIndex(index));
}

// `attribute` carrying a chain of attributes, each carrying the next, `depth` deep.
template <class T>
T* nested(ACIS::File& file, T* attribute, int depth)
{
    // The carrier moves on to the record just added, so the attributes hang below one another
    // instead of side by side on the first. A depth of 0 returns the attribute with nothing
    // attached.
    ACIS::ENTITY* carrier = attribute;
    for (int i = 0; i < depth; ++i) {
        auto* inner = ACIS::createRecord<ACIS::Adesksolidhistory_persubent>(&file, 1, i, 0);
        carrier->AddAttrib(inner);
        carrier = inner;
    }
    return attribute;
}

// Each edit first removes an attribute it may delete, then fails on one that carries attributes nested
// deeper than removal goes. What it removed is compacted away and the rest renumbered and cached, so
// every later walk of the table finds a sound model.
TEST(ModelColours, AFailedEditLeavesATableThatLaterCallsCanWalk)
{
    // Eight edits in all: the three model-wide setters, two setters for a single face, and three
    // that clear. The trace number in the loop below is the position in this order.
    std::vector<Edit> edits = wholeModelSetters(ACIS::kTrueColor);
    edits.insert(edits.end(), {
                                  [](ACIS::File& f) {
                                      unsigned long id = 8;
                                      f.SetSubentMaterial(1, 1, id);
                                  },
                                  [](ACIS::File& f) {
                                      KaGeMatrix3d m;
                                      unsigned char projection = 1, tiling = 2, autoTransform = 3;
                                      f.SetSubentMaterialMapper(1, 1, m, projection, tiling, autoTransform);
                                  },
                                  [](ACIS::File& f) { f.ClearColorAttributes(); },
                                  [](ACIS::File& f) { f.ClearMaterialAttributes(); },
                                  [](ACIS::File& f) { f.ClearMaterialMapperAttributes(); },
                              });
    constexpr int kTooDeep = 300;
    for (std::size_t e = 0; e < edits.size(); ++e) {
        SCOPED_TRACE(e);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, faceModel()));
        ACIS::Face* face = faceOf(file);
        face->AddAttrib(ACIS::createRecord<ACIS::Adesk_attached_truecolor>(&file, 1u));
        // Two rounds give the face a plain true colour, material and mapper and then one of each
        // with 300 attributes nested below it. Whichever kind an edit handles, it meets one it can
        // delete and one it cannot.
        for (int copy = 0; copy < 2; ++copy) {
            const int depth = copy == 1 ? kTooDeep : 0;
            face->AddAttrib(
                nested(file, ACIS::createRecord<ACIS::Adesk_attached_truecolor>(&file, 1u), depth));
            face->AddAttrib(nested(file, ACIS::createRecord<ACIS::Adesk_material>(&file, 1ul), depth));
            face->AddAttrib(nested(file, ACIS::createRecord<ACIS::Adesk_MaterialMapper>(&file), depth));
        }
        EXPECT_THROW(edits[e](file), ACIS::SCException);
        const auto& table = file.entities();
        // Checked before the loop below, which dereferences the slots. The failure is recorded and
        // the run goes on with the next edit instead of crashing.
        if (std::find(table.begin(), table.end(), nullptr) != table.end()) {
            ADD_FAILURE() << "empty slots left in the table";
            continue;
        }
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(table[i]->index(), static_cast<std::int64_t>(i));
        // The caches are built anew from the table the failed edit left, and the face has to come
        // out as number 1 again with the same address.
        file.RestoreIndexing(true, 0);
        EXPECT_EQ(faceOf(file), face);
        const std::string written = writeModel(file);
        ACIS::File again;
        EXPECT_TRUE(readModel(again, written));
        // Equal sizes show that the records left after the failure all went out and came back.
        EXPECT_EQ(again.size(), file.size());
        RecordingSink sink;
        // Nothing is asserted about what the audit reports; it has to get through the table
        // without failing, as does the extraction that follows.
        file.audit(&sink);
        // The extracted file belongs to the caller, so the unique_ptr takes it at once.
        std::unique_ptr<ACIS::File> body(file.ExtractBody(file.GetBody()));
        EXPECT_NE(body, nullptr);
    }
}

} // namespace
} // namespace test
