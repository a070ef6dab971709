// Loads the design-file module by name, converts a design and prints its graphics elements, depth
// first: depth, type, level entry id, colour, weight, style, points and text.

#include "examples/Example.h"

#include "host/design/Classes.h"
#include "host/design/KaIsffBridgeModule.h"
#include "host/root/KaRxDynamicLinker.h"

#include <charconv>
#include <span>
#include <string>
#include <vector>

namespace {

// Turns a V7 design into a database through the bridge module, then prints one tab-separated row
// for each graphics element. `main` starts `Printer::print` on the model table and then on the
// shared cell definition table. `print` recurses through the components and asks `pointsOf` and
// `textOf` for the last two columns. Those two find the class of an element by casting, and a
// column stays empty where nothing applies.
std::string number(double value)
{
    char text[32];
    // `to_chars` writes no terminating zero, so the string is built from the two pointers. It
    // gives the shortest text that reads back as the same double, at most 24 characters.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string point(const KaGePoint2d& p)
{
    return number(p.x) + ',' + number(p.y);
}

std::string point(const KaGePoint3d& p)
{
    return number(p.x) + ',' + number(p.y) + ',' + number(p.z);
}

template <class Point>
std::string joined(std::span<const Point> points)
{
    std::string text;
    for (const Point& p : points)
        text += (text.empty() ? "" : " ") + point(p);
    return text;
}

// Returns whether the element is a `T`, not whether text was found, so that a chain of `||` stops
// at the first class that fits.
template <class T>
bool originOf(const KaDgElement& element, std::string& text)
{
    if (const auto* typed = dynamic_cast<const T*>(&element))
        text = point(typed->getOrigin());
    return dynamic_cast<const T*>(&element) != nullptr;
}

// The vertices where the element has some, else its origin.
std::string pointsOf(const KaDgElement& element)
{
    std::string text;
    if (const auto* line = dynamic_cast<const KaDgLine2d*>(&element))
        return point(line->getStartPoint()) + ' ' + point(line->getEndPoint());
    if (const auto* line = dynamic_cast<const KaDgLine3d*>(&element))
        return point(line->getStartPoint()) + ' ' + point(line->getEndPoint());
    if (const auto* vertices = dynamic_cast<const KaDgVertexList<KaGePoint2d>*>(&element))
        return joined(vertices->vertices());
    if (const auto* vertices = dynamic_cast<const KaDgVertexList<KaGePoint3d>*>(&element))
        return joined(vertices->vertices());
    // Only the short circuit matters here and the final value is dropped. An element of none of
    // these classes leaves `text` empty.
    originOf<KaDgEllipse2d>(element, text) || originOf<KaDgEllipse3d>(element, text) ||
        originOf<KaDgArc2d>(element, text) || originOf<KaDgArc3d>(element, text) ||
        originOf<KaDgText2d>(element, text) || originOf<KaDgText3d>(element, text) ||
        originOf<KaDgTextNode2d>(element, text) || originOf<KaDgTextNode3d>(element, text) ||
        originOf<KaDgCellHeader2d>(element, text) || originOf<KaDgCellHeader3d>(element, text) ||
        originOf<KaDgSharedCellDefinition>(element, text) || originOf<KaDgSharedCellReference>(element, text);
    return text;
}

std::string textOf(const KaDgElement& element)
{
    const auto* text = dynamic_cast<const KaDgTextBase*>(&element);
    if (!text)
        return {};
    std::string utf8;
    // Each unit outside 0x20 to 0x7F becomes one '*', so a tab or line break inside the text
    // cannot split the row.
    for (const wchar_t c : text->getString())
        utf8 += c < 0x80 && c >= 0x20 ? static_cast<char>(c) : '*';
    return utf8;
}

struct Printer {
    bool countOnly;
    std::size_t count = 0;

    void print(const KaDgElement& element, int depth)
    {
        const auto* graphics = dynamic_cast<const KaDgGraphicsElement*>(&element);
        if (graphics) {
            ++count;
            if (!countOnly)
                std::cout << depth << '\t' << element.getElementType() << '\t' << graphics->getLevelEntryId()
                          << '\t' << graphics->getColorIndex() << '\t' << graphics->getLineWeight() << '\t'
                          << graphics->getLineStyleEntryId() << '\t' << pointsOf(element) << '\t'
                          << textOf(element) << '\n';
        }
        // Only graphics elements add a level: the children of one at depth 0 print depth 1, while
        // the children of any other element keep its depth.
        const int next = graphics ? depth + 1 : depth;
        for (std::size_t i = 0; i < element.componentCount(); ++i)
            print(*element.componentAt(i), next);
    }
};

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Converts a V7 design and prints its V8 graphics elements, depth first");
    std::string input;
    bool countOnly = false;
    app.add_option("FILE", input, "the design")->required();
    app.add_flag("--count", countOnly, "print only the number of elements");
    return runExample(app, argc, argv, [&] {
        // Declared before the database, so the module is released after it.
        KaSmartPtr<KaRxModule> module = karxDynamicLinker()->loadModule(L"HN_IsffBridge");
        // The cast gives null both for a null module and for a module of another class, so one
        // test covers both.
        auto* bridge = dynamic_cast<KaIsffBridgeModule*>(module.get());
        if (!bridge)
            throw std::runtime_error("HN_IsffBridge is not the design-file module");
        KaSmartPtr<KaDgDatabase> database = KaDgDatabase::createObject();
        bridge->readFile(database.get(), KaString(input));
        Printer printer{countOnly};
        // The same printer serves both tables, so its count is their sum.
        printer.print(*database->getModelTable(), 0);
        printer.print(*database->getSharedCellDefinitionTable(), 0);
        if (countOnly)
            std::cout << printer.count << '\n';
    });
}
