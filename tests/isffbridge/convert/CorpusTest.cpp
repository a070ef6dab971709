/*
 * Runs the designs of a corpus folder through the conversion and checks them in two ways. The
 * first test turns the converted element tree into rows keyed by their header numbers and crosses
 * off one row for each line of the expected list stored beside the design. The second loads each
 * design, saves it again, converts both contents and compares two exact text dumps. Both walk the
 * model table and then the shared cell definitions, going down through components, and both are
 * skipped when there is no corpus folder.
 */
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "tests/isffbridge/Design.h"
#include "tests/support/Files.h"

#include <cmath>
#include <map>
#include <sstream>

namespace test {
namespace {

/// An element as the expected lists give it: type, level entry id, colour, weight, style, points and
/// text, of lines, line strings, shapes and texts.
struct Element {
    /// Type, level entry id, colour, weight and the number of points.
    std::vector<unsigned> header;
    unsigned style = 0;
    std::vector<KaGePoint3d> points;
    std::string text;
};

using Found = std::multimap<std::vector<unsigned>, Element>;

// Splits one tab-separated row: four header numbers, the style, the points and the text. With the
// points field "0,0,0 10,0,0", the header ends in 2, so it can equal the key that collect() builds
// for a converted line.
Element parse(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');)
        fields.push_back(cell);
    // getline yields no last cell after a trailing tab, so a row with empty text splits into six
    // cells. Resizing restores the seventh, and fields[6] below stays in range.
    fields.resize(7);
    Element element;
    for (int i = 0; i < 4; ++i)
        element.header.push_back(static_cast<unsigned>(std::stoul(fields[i])));
    element.style = static_cast<unsigned>(std::stoul(fields[4]));
    std::istringstream points(fields[5]);
    // Points are separated by white space, so a point itself must be written without spaces, as in
    // "1.5,2,0".
    for (std::string point; points >> point;) {
        KaGePoint3d p;
        std::sscanf(point.c_str(), "%lf,%lf,%lf", &p.x, &p.y, &p.z);
        element.points.push_back(p);
    }
    // Drops trailing spaces. For a text with nothing else, find_last_not_of gives npos, and npos +
    // 1 wraps to 0, so the result is empty.
    element.text = fields[6].substr(0, fields[6].find_last_not_of(' ') + 1);
    // The count can only be added now that the points are parsed. It must stay last, in the order
    // collect() uses.
    element.header.push_back(static_cast<unsigned>(element.points.size()));
    return element;
}

// Gives 2D and 3D points one type, with z = 0 for the planar ones, so that one comparison serves
// both. The constexpr branch spares the 2D case from needing a conversion for `return p`.
template <class Point>
KaGePoint3d lifted(const Point& p)
{
    if constexpr (std::is_same_v<Point, KaGePoint2d>)
        return KaGePoint3d(p.x, p.y, 0);
    else
        return p;
}

// Fills the row's points from a line (two), a vertex list (all its vertices) or a text (its
// origin). For another class it returns false and leaves the row untouched, so the caller can try
// the next set of classes.
template <class Line, class Vertices, class Text>
bool pointsOf(const KaDgElement& element, Element& row)
{
    if (const auto* line = dynamic_cast<const Line*>(&element))
        row.points = {lifted(line->getStartPoint()), lifted(line->getEndPoint())};
    else if (const auto* vertices = dynamic_cast<const Vertices*>(&element))
        for (const auto& p : vertices->vertices())
            row.points.push_back(lifted(p));
    else if (const auto* text = dynamic_cast<const Text*>(&element))
        row.points = {lifted(text->getOrigin())};
    else
        return false;
    return true;
}

// Reduces a text to what the expected list can hold. One character outside 0x20 to 0x7E turns the
// whole text into "*", which take() then matches only with a wanted "*". Trailing spaces go, as in
// parse().
std::string plain(const KaString& text)
{
    std::string result;
    for (const wchar_t c : text) {
        if (c < 0x20 || c > 0x7E)
            return "*";
        result.push_back(static_cast<char>(c));
    }
    return result.substr(0, result.find_last_not_of(' ') + 1);
}

// Adds a row for the element if it is a line, vertex list or text, then does the same for its
// components.
void collect(const KaDgElement& element, Found& found)
{
    const auto* graphics = dynamic_cast<const KaDgGraphicsElement*>(&element);
    Element row;
    // The 3D classes are tried only when the 2D ones gave nothing, so the points are filled once.
    if (graphics && (pointsOf<KaDgLine2d, KaDgVertexList<KaGePoint2d>, KaDgText2d>(element, row) ||
                     pointsOf<KaDgLine3d, KaDgVertexList<KaGePoint3d>, KaDgText3d>(element, row))) {
        row.header = {element.getElementType(), graphics->getLevelEntryId(), graphics->getColorIndex(),
                      graphics->getLineWeight(), static_cast<unsigned>(row.points.size())};
        row.style = static_cast<unsigned>(graphics->getLineStyleEntryId());
        if (const auto* text = dynamic_cast<const KaDgTextBase*>(&element))
            row.text = plain(text->getString());
        // The map's pair builds its key first, so the header is copied before the row is moved
        // from.
        found.emplace(row.header, std::move(row));
    }
    // Components are visited even when the element itself gave no row; this is how lines and texts
    // inside containers are reached.
    for (std::size_t i = 0; i < element.componentCount(); ++i)
        collect(*element.componentAt(i), found);
}

// Allows a difference of up to 1 in each coordinate. It indexes b by the size of a, so both must
// be equally long; take() ensures that, since the header it looks up includes the number of
// points.
bool near(const std::vector<KaGePoint3d>& a, const std::vector<KaGePoint3d>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1 || std::fabs(a[i].y - b[i].y) > 1 ||
            std::fabs(a[i].z - b[i].z) > 1)
            return false;
    return true;
}

// A custom line style of the design replaces the style of the element's symbology.
bool sameStyle(unsigned converted, unsigned wanted)
{
    // Ids 0 to 7 must match exactly, while 8 and above pass for any wanted style: 3 against 4
    // fails, 12 against 4 passes.
    constexpr unsigned kFirstCustomStyle = 8;
    return converted == wanted || converted >= kFirstCustomStyle;
}

// Finds one converted element for a wanted row and removes it, so that two equal rows need two
// equal elements. A wanted text of "*" accepts any text.
bool take(Found& found, const Element& wanted)
{
    const auto [first, last] = found.equal_range(wanted.header);
    for (auto it = first; it != last; ++it) {
        if (sameStyle(it->second.style, wanted.style) && near(it->second.points, wanted.points) &&
            (wanted.text == "*" || it->second.text == wanted.text)) {
            // The iterator is invalid after the erase, so the search has to end here.
            found.erase(it);
            return true;
        }
    }
    return false;
}

using CorpusTest = ConvertFixture;

// Checks one direction only: a row without an element fails, while elements left over in `found`
// are not reported.
TEST_F(CorpusTest, EveryDesignConvertsWithItsExpectedElements)
{
    const auto folder = corpusFolder("dgn");
    if (folder.empty())
        GTEST_SKIP() << "no corpus";
    std::vector<std::filesystem::path> designs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".dgn")
            designs.push_back(entry.path());
    // A folder that exists but holds no design fails here instead of passing without having
    // checked anything.
    ASSERT_FALSE(designs.empty());
    for (const auto& path : designs) {
        // A design that throws ends the whole test, so the designs after it are not tried.
        ASSERT_NO_THROW(bridge_->readFile(db_.get(), KaString(path.string()))) << path.filename();
        Found found;
        collect(*db_->getModelTable(), found);
        collect(*db_->getSharedCellDefinitionTable(), found);
        // The extension is replaced on a copy of the path: a.dgn is checked against
        // a.expected.tsv.
        std::istringstream expected(readFile(std::filesystem::path(path).replace_extension(".expected.tsv")));
        std::string line;
        // The first line is read and dropped; rows are parsed and counted from the second.
        std::getline(expected, line);
        std::size_t rows = 0, missing = 0;
        // `missing` grows only when take() fails. The first three failures are printed and the
        // others just counted.
        for (; std::getline(expected, line); ++rows)
            if (!take(found, parse(line)) && missing++ < 3)
                ADD_FAILURE() << path.filename() << ": no element like " << line.substr(0, 80);
        EXPECT_EQ(missing, 0u) << path.filename() << " of " << rows;
    }
}

template <class Point>
void write(std::ostream& out, const Point& p)
{
    out << ' ' << p.x << ',' << p.y;
    if constexpr (std::is_same_v<Point, KaGePoint3d>)
        out << ',' << p.z;
}

// Returns whether the element was a T, which lets describe() chain the calls with ||.
template <class T>
bool writeOrigin(std::ostream& out, const KaDgElement& element)
{
    const auto* typed = dynamic_cast<const T*>(&element);
    if (typed)
        write(out, typed->getOrigin());
    return typed != nullptr;
}

/// One line an element, depth first: its type, and for a graphics element its symbology, level, group,
/// class, flags, points and text, exactly.
void describe(const KaDgElement& element, int depth, std::ostream& out)
{
    out << depth << ' ' << element.getElementType();
    if (const auto* graphics = dynamic_cast<const KaDgGraphicsElement*>(&element)) {
        out << ' ' << graphics->getLevelEntryId() << ' ' << graphics->getColorIndex() << ' '
            << graphics->getLineWeight() << ' ' << graphics->getLineStyleEntryId() << ' '
            << graphics->getGraphicsGroup() << ' ' << graphics->getElementClass() << ' '
            << graphics->getViewIndependentFlag() << graphics->getNonPlanarFlag()
            << graphics->getNotSnappableFlag() << graphics->getHoleFlag();
        if (const auto* line = dynamic_cast<const KaDgLine2d*>(&element)) {
            write(out, line->getStartPoint());
            write(out, line->getEndPoint());
        } else if (const auto* line3 = dynamic_cast<const KaDgLine3d*>(&element)) {
            write(out, line3->getStartPoint());
            write(out, line3->getEndPoint());
        } else if (const auto* vertices = dynamic_cast<const KaDgVertexList<KaGePoint2d>*>(&element)) {
            for (const auto& p : vertices->vertices())
                write(out, p);
        } else if (const auto* vertices3 = dynamic_cast<const KaDgVertexList<KaGePoint3d>*>(&element)) {
            for (const auto& p : vertices3->vertices())
                write(out, p);
        } else {
            // The chain stops at the first class that fits, so one origin is written at most. An
            // element of none of these classes gets no points in its line.
            writeOrigin<KaDgEllipse2d>(out, element) || writeOrigin<KaDgEllipse3d>(out, element) ||
                writeOrigin<KaDgArc2d>(out, element) || writeOrigin<KaDgArc3d>(out, element) ||
                writeOrigin<KaDgText2d>(out, element) || writeOrigin<KaDgText3d>(out, element) ||
                writeOrigin<KaDgTextNode2d>(out, element) || writeOrigin<KaDgTextNode3d>(out, element) ||
                writeOrigin<KaDgCellHeader2d>(out, element) || writeOrigin<KaDgCellHeader3d>(out, element) ||
                writeOrigin<KaDgSharedCellDefinition>(out, element) ||
                writeOrigin<KaDgSharedCellReference>(out, element);
        }
        if (const auto* text = dynamic_cast<const KaDgTextBase*>(&element)) {
            out << " \"";
            // Characters are written as numbers, "Ab" as 65.98., so text of any script compares
            // exactly in a narrow stream.
            for (const wchar_t c : text->getString())
                out << static_cast<std::uint32_t>(c) << '.';
            out << '"';
        }
    }
    out << '\n';
    // The depth opens each line, so an element that moved to another parent level shows up as a
    // difference.
    for (std::size_t i = 0; i < element.componentCount(); ++i)
        describe(*element.componentAt(i), depth + 1, out);
}

TEST_F(CorpusTest, EverySavedDesignConvertsToTheSameElementsAsTheOriginal)
{
    const auto folder = corpusFolder("dgn");
    if (folder.empty())
        GTEST_SKIP() << "no corpus";
    // Each content is converted into a database of its own, so the two dumps cannot influence each
    // other.
    const auto converted = [&](const std::string& content) {
        KaSmartPtr<KaDgDatabase> database = KaDgDatabase::createObject();
        KaSmartPtr<KaStreamBuf> stream = streamOf(content);
        bridge_->readFile(database.get(), stream);
        std::ostringstream out;
        // Seventeen significant digits tell any two different doubles apart.
        out.precision(17);
        describe(*database->getModelTable(), 0, out);
        describe(*database->getSharedCellDefinitionTable(), 0, out);
        return out.str();
    };
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".dgn")
            continue;
        const std::string original = readFile(entry.path());
        const auto saved =
            savedBytes(*loadDesign(std::vector<std::uint8_t>(original.begin(), original.end())));
        const std::string before = converted(original), after = converted({saved.begin(), saved.end()});
        if (before == after)
            continue;
        std::istringstream a(before), b(after);
        std::string lineA, lineB;
        for (std::size_t line = 1;; ++line) {
            const bool inBefore = static_cast<bool>(std::getline(a, lineA));
            const bool inAfter = static_cast<bool>(std::getline(b, lineB));
            if (!inBefore && !inAfter)
                break;
            // Only the first differing line is reported for a design, since one extra or lost
            // element shifts those after it.
            if (lineA != lineB) {
                ADD_FAILURE() << entry.path().filename() << " line " << line << ":\n  "
                              << lineA.substr(0, 200) << "\n  " << lineB.substr(0, 200);
                break;
            }
            // A getline on a stream already at its end leaves the string as it was. Clearing makes
            // a dump that has run out compare as an empty line.
            lineA.clear();
            lineB.clear();
        }
    }
}

} // namespace
} // namespace test
