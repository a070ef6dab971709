/*
 * Runs the designs of the corpus folder through the library and checks three things: that loading
 * finds the elements listed beside each design, that a saved design loads back with equal elements
 * and saves again to the same bytes, and that elements keep their bytes. The first two tests
 * flatten the record tree into a multimap of Row, keyed by the fields that must match exactly, and
 * let take() pair the rows off one by one. The third splits the raw bytes into frames before and
 * after a save, so it does not depend on what the record classes show. Each test skips itself when
 * there are no designs.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Text.h"

#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

namespace {

/// One element as the expected lists give it.
struct Row {
    unsigned type = 0, level = 0, colour = 0, weight = 0, style = 0;
    std::vector<HN_VERTEX> points;
    // An asterisk stands for a text with characters outside printable ASCII.
    std::string text;
    // Set by take() once the row has its partner, so that two equal elements need two partners.
    bool used = false;

    // Holds what must match exactly; samePoints() compares the points with a tolerance and take()
    // the text. Type 3, level 2, colour 5, weight 1, style 0 and two points give "3 2 5 1 0 2". As
    // the point count is part of it, rows under one key have equally many points.
    std::string key() const
    {
        std::ostringstream out;
        out << type << ' ' << level << ' ' << colour << ' ' << weight << ' ' << style << ' ' << points.size();
        return out.str();
    }
};

// Splits at blanks, then at commas: "1,2,0 5,6,0" gives two points. A point must hold no blank
// inside, and an empty field gives no points.
std::vector<HN_VERTEX> parsePoints(const std::string& field)
{
    std::vector<HN_VERTEX> points;
    std::istringstream in(field);
    for (std::string point; in >> point;) {
        HN_VERTEX vertex;
        std::sscanf(point.c_str(), "%lf,%lf,%lf", &vertex.x, &vertex.y, &vertex.z);
        points.push_back(vertex);
    }
    return points;
}

// Expects seven columns split by tabs: type, level, colour, weight, style, points, text. The first
// five must begin with a number, or std::stoul throws.
std::vector<Row> expectedRows(const std::filesystem::path& path)
{
    std::vector<Row> rows;
    std::istringstream in(test::readFile(path));
    std::string line;
    std::getline(in, line); // the column names
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        // std::getline yields no cell after a closing tab, so a row with an empty text arrives
        // with six fields.
        fields.resize(7);
        Row row;
        row.type = std::stoul(fields[0]);
        row.level = std::stoul(fields[1]);
        row.colour = std::stoul(fields[2]);
        row.weight = std::stoul(fields[3]);
        row.style = std::stoul(fields[4]);
        row.points = parsePoints(fields[5]);
        // For an empty or blank text find_last_not_of gives npos, and npos + 1 wraps to 0, which
        // leaves an empty string. plainText() cuts trailing blanks the same way, so padding does
        // not count.
        row.text = fields[6].substr(0, fields[6].find_last_not_of(' ') + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

// One character outside 0x20 to 0x7E turns the whole text into "*", the mark that the rows use.
std::string plainText(const KaString& text)
{
    std::string plain;
    for (const wchar_t character : text) {
        if (character < 0x20 || character > 0x7E)
            return "*";
        plain.push_back(static_cast<char>(character));
    }
    return plain.substr(0, plain.find_last_not_of(' ') + 1);
}

// The record must be a CDispHeader, as the symbology is read through that class.
Row rowOf(const CRecHeader& record)
{
    Row row;
    row.type = record.GetType();
    // The lists give level entry ids, which number level 0 as 64.
    row.level = record.GetLevel() == 0 ? 64 : record.GetLevel();
    const auto* display = dynamic_cast<const CDispHeader*>(&record);
    const DG_LINE_SYMB symbology = display->GetLineSymb();
    // Style lies in bits 0-2, weight in bits 3-7 and colour from bit 8 up: 0x0803 is colour 8,
    // weight 0, style 3.
    row.colour = symbology >> 8;
    row.weight = symbology >> 3 & 31;
    row.style = symbology & 7;
    // The class, not the type number, decides where the points come from. A record of neither
    // class keeps no points, so its key ends in 0.
    if (const auto* shape = dynamic_cast<const CIsffShape*>(&record)) {
        for (int i = 0; i < shape->GetPointsCount(); ++i)
            row.points.push_back(shape->GetPointAt(i));
    } else if (const auto* text = dynamic_cast<const CIsffText*>(&record)) {
        row.points.push_back(text->GetOrigin());
        row.text = plainText(text->GetText());
    }
    return row;
}

// Walks depth first and enters children whatever the type of their parent, so elements inside
// containers are compared too.
void collect(CIsffRecordsList& list, std::multimap<std::string, Row>& rows)
{
    for (const auto& record : list) {
        const unsigned type = record->GetType();
        if (type == 3 || type == 4 || type == 6 || type == 17) {
            Row row = rowOf(*record);
            // std::move is only a cast here; the row is emptied inside emplace(), after key() has
            // run.
            rows.emplace(row.key(), std::move(row));
        }
        // A null list, or one of another class, gives null here and ends the descent.
        if (auto* children = dynamic_cast<CIsffRecordsList*>(record->GetSubRecordsList()))
            collect(*children, rows);
    }
}

// Needs at least as many points in b as in a, which equal keys ensure. A difference of exactly 1
// still passes: 10 matches 11 but not 11.5.
bool samePoints(const Row& a, const Row& b)
{
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (std::fabs(a.points[i].x - b.points[i].x) > 1 || std::fabs(a.points[i].y - b.points[i].y) > 1 ||
            std::fabs(a.points[i].z - b.points[i].z) > 1)
            return false;
    }
    return true;
}

// Takes the first unused row that fits and marks it, so the rows must not be shared between two
// comparisons.
bool take(std::multimap<std::string, Row>& rows, const Row& wanted)
{
    const auto [first, last] = rows.equal_range(wanted.key());
    for (auto it = first; it != last; ++it) {
        Row& candidate = it->second;
        // Texts count for type 17 only. A wanted "*" accepts any text, while a candidate "*" fits
        // no other wanted text.
        if (!candidate.used && samePoints(candidate, wanted) &&
            (wanted.type != 17 || wanted.text == "*" || candidate.text == wanted.text)) {
            candidate.used = true;
            return true;
        }
    }
    return false;
}

std::vector<std::filesystem::path> corpusDesigns()
{
    std::vector<std::filesystem::path> designs;
    const auto folder = test::corpusFolder("dgn");
    if (folder.empty())
        return designs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".dgn")
            designs.push_back(entry.path());
    }
    // directory_iterator gives no fixed order; sorting makes the reports follow the same order on
    // each run.
    std::sort(designs.begin(), designs.end());
    return designs;
}

TEST(DesignCorpus, EveryDesignLoadsWholeAndHoldsItsExpectedElements)
{
    const auto designs = corpusDesigns();
    if (designs.empty())
        GTEST_SKIP() << "no corpus";
    for (const auto& path : designs) {
        const std::string content = test::readFile(path);
        std::vector<std::uint8_t> bytes(content.begin(), content.end());
        CIsffStream stream(bytes);
        CIsffRecordsList list;
        I_dgLibraryObject.LoadDGNFile(stream, -1, &list, -1, nullptr);
        EXPECT_EQ(stream.damagedElements(), 0u) << path.filename();

        std::multimap<std::string, Row> rows;
        collect(list, rows);
        // replace_extension() changes the path in place, hence the copy: a.dgn leads to
        // a.expected.tsv.
        auto expected = expectedRows(std::filesystem::path(path).replace_extension(".expected.tsv"));
        std::size_t missing = 0;
        for (const Row& row : expected) {
            // Counts each missing element but names just the first three. The check runs one way:
            // elements that the list does not name go unreported.
            if (!take(rows, row) && missing++ < 3)
                ADD_FAILURE() << path.filename() << ": no element " << row.key() << " " << row.text;
        }
        EXPECT_EQ(missing, 0u) << path.filename() << " of " << expected.size();
    }
}

TEST(DesignCorpus, SavedDesignsReadBackEqualAndSaveAgainIdentically)
{
    const auto designs = corpusDesigns();
    if (designs.empty())
        GTEST_SKIP() << "no corpus";
    for (const auto& path : designs) {
        const std::string content = test::readFile(path);
        auto design = test::loadDesign(std::vector<std::uint8_t>(content.begin(), content.end()));
        const auto first = test::savedBytes(*design);
        auto again = test::loadDesign(first);

        std::multimap<std::string, Row> before, after;
        collect(*design, before);
        collect(*again, after);
        ASSERT_EQ(before.size(), after.size()) << path.filename();
        // With equal sizes, a partner for each row here means that none is left over in `after`,
        // since take() uses a row once.
        for (const auto& [key, row] : before)
            EXPECT_TRUE(take(after, row)) << path.filename() << ": " << key;
        // Also covers top-level records of the types that collect() leaves out.
        EXPECT_EQ(again->size(), design->size()) << path.filename();
        EXPECT_TRUE(test::savedBytes(*again) == first) << path.filename();
    }
}

/// One element of a design file as its frame gives it, read without the library.
struct Frame {
    std::uint16_t header = 0;
    std::vector<std::uint8_t> bytes;

    // The high byte without its top bit: 0x2101 is type 33, level 1.
    unsigned type() const { return header >> 8 & 127; }
    unsigned level() const { return header & 63; }
    /// Elements are paired by type, level and complex bit, in file order.
    unsigned key() const { return header & 0x7FBF; }
    /// Type-5, -9 and -66 elements are told apart by their level.
    std::string kind() const
    {
        const unsigned t = type();
        return t == 5 || t == 9 || t == 66 ? std::to_string(t) + "/" + std::to_string(level())
                                           : std::to_string(t);
    }
};

/// The live elements of a design, containers' children included, in file order up to the end marker.
std::vector<Frame> liveFrames(const std::vector<std::uint8_t>& design)
{
    std::vector<Frame> frames;
    std::size_t at = 0;
    // A header needs two words: type and level, then the length.
    while (at + 4 <= design.size()) {
        const std::uint16_t header = static_cast<std::uint16_t>(design[at] | design[at + 1] << 8);
        if ((header >> 8 & 127) == 127)
            break;
        // The second word counts the words after the first four bytes: 16 means 4 + 32 = 36 bytes
        // in all.
        const std::size_t length = 4 + 2 * std::size_t(design[at + 2] | design[at + 3] << 8);
        // An element that runs past the end stops the walk and is not kept.
        if (at + length > design.size())
            break;
        // Bit 15 marks an element that is not live; it is stepped over by its length.
        if (!(header & 0x8000))
            frames.push_back(
                {header,
                 {design.begin() + std::ptrdiff_t(at), design.begin() + std::ptrdiff_t(at + length)}});
        at += length;
    }
    return frames;
}

struct Tally {
    std::size_t same = 0, changed = 0, gone = 0, added = 0;

    Tally& operator+=(const Tally& other)
    {
        same += other.same;
        changed += other.changed;
        gone += other.gone;
        added += other.added;
        return *this;
    }
};

/// Pairs the elements of the two designs and counts, by kind, those that came back byte for byte.
std::map<std::string, Tally> compareFrames(const std::vector<Frame>& original,
                                           const std::vector<Frame>& saved)
{
    // Elements under one key pair by position, so a loss shifts those behind it: A, B, C against
    // A, C counts one same, one changed and one gone.
    std::map<unsigned, std::vector<const Frame*>> before, after;
    for (const Frame& frame : original)
        before[frame.key()].push_back(&frame);
    for (const Frame& frame : saved)
        after[frame.key()].push_back(&frame);
    std::map<std::string, Tally> tallies;
    for (const auto& [key, frames] : before) {
        // For a key that the saved design lacks, operator[] adds an empty list, and the frames
        // count as gone.
        const auto& others = after[key];
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Tally& tally = tallies[frames[i]->kind()];
            if (i >= others.size())
                ++tally.gone;
            else if (others[i]->bytes == frames[i]->bytes)
                ++tally.same;
            else
                ++tally.changed;
        }
        for (std::size_t i = frames.size(); i < others.size(); ++i)
            ++tallies[others[i]->kind()].added;
    }
    return tallies;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path)
{
    const std::string content = test::readFile(path);
    return {content.begin(), content.end()};
}

TEST(DesignCorpus, EveryLiveElementComesBackByteForByte)
{
    const auto designs = corpusDesigns();
    if (designs.empty())
        GTEST_SKIP() << "no corpus";
    std::map<std::string, Tally> total;
    for (const auto& path : designs) {
        const auto original = bytesOf(path);
        auto design = test::loadDesign(original);
        std::vector<std::uint8_t> saved;
        // A save that throws ends the whole test here, before the remaining designs and the
        // totals.
        ASSERT_NO_THROW(saved = test::savedBytes(*design)) << path.filename();
        const auto tallies = compareFrames(liveFrames(original), liveFrames(saved));
        Tally sum;
        std::ostringstream faults;
        for (const auto& [kind, tally] : tallies) {
            sum += tally;
            total[kind] += tally;
            // " 5/1:2/0/1" reads as kind 5/1 with two changed, none gone and one added.
            if (tally.changed || tally.gone || tally.added)
                faults << ' ' << kind << ':' << tally.changed << '/' << tally.gone << '/' << tally.added;
        }
        std::cout << path.filename().string() << ": " << sum.same << " same, " << sum.changed << " changed, "
                  << sum.gone << " gone, " << sum.added << " added" << faults.str() << '\n';
        EXPECT_EQ(sum.changed + sum.gone + sum.added, 0u)
            << path.filename() << " changed/gone/added by kind:" << faults.str();
    }
    for (const auto& [kind, tally] : total)
        std::cout << "kind " << kind << ": " << tally.same << " same, " << tally.changed << " changed, "
                  << tally.gone << " gone, " << tally.added << " added\n";
}

} // namespace
