#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Text.h"

#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

/// One element as the expected lists give it.
struct Row {
    unsigned type = 0, level = 0, colour = 0, weight = 0, style = 0;
    std::vector<HN_VERTEX> points;
    std::string text;
    bool used = false;

    std::string key() const
    {
        std::ostringstream out;
        out << type << ' ' << level << ' ' << colour << ' ' << weight << ' ' << style << ' ' << points.size();
        return out.str();
    }
};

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
        fields.resize(7);
        Row row;
        row.type = std::stoul(fields[0]);
        row.level = std::stoul(fields[1]);
        row.colour = std::stoul(fields[2]);
        row.weight = std::stoul(fields[3]);
        row.style = std::stoul(fields[4]);
        row.points = parsePoints(fields[5]);
        row.text = fields[6].substr(0, fields[6].find_last_not_of(' ') + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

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

Row rowOf(const CRecHeader& record)
{
    Row row;
    row.type = record.GetType();
    // The lists give level entry ids, which number level 0 as 64.
    row.level = record.GetLevel() == 0 ? 64 : record.GetLevel();
    const CDispHeader* display = record.GetDispHeader();
    const DG_LINE_SYMB symbology = display->GetLineSymb();
    row.colour = symbology >> 8;
    row.weight = symbology >> 3 & 31;
    row.style = symbology & 7;
    if (const auto* shape = dynamic_cast<const CIsffShape*>(&record)) {
        for (int i = 0; i < shape->GetPointsCount(); ++i)
            row.points.push_back(shape->GetPointAt(i));
    } else if (const auto* text = dynamic_cast<const CIsffText*>(&record)) {
        row.points.push_back(text->GetOrigin());
        row.text = plainText(text->GetText());
    }
    return row;
}

void collect(CIsffRecordsList& list, std::multimap<std::string, Row>& rows)
{
    for (const auto& record : list) {
        const unsigned type = record->GetType();
        if (type == 3 || type == 4 || type == 6 || type == 17) {
            Row row = rowOf(*record);
            rows.emplace(row.key(), std::move(row));
        }
        if (auto* children = dynamic_cast<CIsffRecordsList*>(record->GetSubRecordsList()))
            collect(*children, rows);
    }
}

bool samePoints(const Row& a, const Row& b)
{
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (std::fabs(a.points[i].x - b.points[i].x) > 1 || std::fabs(a.points[i].y - b.points[i].y) > 1 ||
            std::fabs(a.points[i].z - b.points[i].z) > 1)
            return false;
    }
    return true;
}

bool take(std::multimap<std::string, Row>& rows, const Row& wanted)
{
    const auto [first, last] = rows.equal_range(wanted.key());
    for (auto it = first; it != last; ++it) {
        Row& candidate = it->second;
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
        auto expected = expectedRows(std::filesystem::path(path).replace_extension(".expected.tsv"));
        std::size_t missing = 0;
        for (const Row& row : expected) {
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
        for (const auto& [key, row] : before)
            EXPECT_TRUE(take(after, row)) << path.filename() << ": " << key;
        EXPECT_EQ(again->size(), design->size()) << path.filename();
        EXPECT_TRUE(test::savedBytes(*again) == first) << path.filename();
    }
}

} // namespace
