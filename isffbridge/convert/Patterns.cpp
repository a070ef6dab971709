/*
 * Turns a pattern attribute into one pattern linkage on an element. The flag word first decides
 * the kind: convertPattern tries a symbol pattern, then a linear or cross hatch, and falls back to
 * a proxy. The symbol and hatch builders set their own spacings and symbology, and setCommon then
 * adds what those kinds share, whereas the proxy builder copies its fields by itself. A symbol
 * pattern also leaves its cell name in the context, because the shared cell is looked up after the
 * records are converted.
 */
#include "isffbridge/convert/Patterns.h"

#include "host/design/KaDgLinkages.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Linkages.h"

namespace Dgn7to8 {

namespace {

// Bits of the first flag word, which tell which fields of the attribute were given. Bit 14 has no
// name and is not tested here.
enum PatternBit : unsigned {
    kSpace1 = 1 << 0,
    kAngle1 = 1 << 1,
    kSpace2 = 1 << 2,
    kAngle2 = 1 << 3,
    kScale = 1 << 4,
    kSymbol = 1 << 5,
    kTolerance = 1 << 6,
    kStyle = 1 << 7,
    kWeight = 1 << 8,
    kColour = 1 << 9,
    kPassedFlag = 1 << 10,
    kRotation = 1 << 11,
    kOffset = 1 << 12,
    kExtraWord = 1 << 13,
    kBoundLines = 1 << 15,
};
// Bits of the second flag word, which the proxy alone looks at.
enum SecondBit : unsigned { kSecondDouble = 1 << 1, kSecondWord = 1 << 2, kTrueScale = 1 << 3 };

void setSymbology(KaDgPatternLinkage& linkage, const CPatternAttrib& pattern)
{
    const unsigned flags = pattern.patternFlags;
    // Colour, weight and style share one stored word, but each has its own flag, so a part without
    // its flag leaves the linkage's default in place.
    const LineSymbology word = SplitLineSymbology(pattern.symbology);
    if (flags & kStyle)
        linkage.setLineStyleEntryId(word.style);
    if (flags & kWeight)
        linkage.setLineWeight(word.weight);
    if (flags & kColour)
        linkage.setColorIndex(word.colour);
}

// A design of two dimensions leaves the matrix's last entry 0.
void setRotation(KaDgPatternLinkage& linkage, const CPatternAttrib& pattern)
{
    if (pattern.rotation.m[2][2] == 0)
        linkage.setRotation2d(ConvertMatrix2D(pattern.rotation));
    else
        linkage.setRotation3d(QuaternionFromMatrix(pattern.rotation));
}

void setBoundLines(KaDgPatternLinkage& linkage, const CPatternAttrib& pattern)
{
    // The low byte is the first line and the high byte the second: 0x0503 gives 3 and 5.
    const std::uint16_t lines = pattern.GetBoundLines();
    linkage.setFirstBoundLine(static_cast<std::uint8_t>(lines & 0xFF));
    linkage.setSecondBoundLine(static_cast<std::uint8_t>(lines >> 8));
}

void setCommon(KaDgPatternLinkage& linkage, const CPatternAttrib& pattern, BoundLines boundLines)
{
    const unsigned flags = pattern.patternFlags;
    if (flags & kTolerance)
        linkage.setTolerance(pattern.tolerance);
    if (flags & kRotation)
        setRotation(linkage, pattern);
    // A multiline passes Always, so its values are taken even when the flag is clear.
    if ((flags & kBoundLines) || boundLines == BoundLines::Always)
        setBoundLines(linkage, pattern);
    if (flags & kOffset)
        linkage.setOffset(ConvertPoint3D(pattern.offset));
    // Unlike the fields above, this is written in both cases, so a clear bit stores false.
    linkage.setUnnamedFlag((flags & kPassedFlag) != 0);
}

KaSmartPtr<KaDgPatternLinkage> symbolPattern(DG7Context& context, const CPatternAttrib& pattern,
                                             const KaDgElement& element)
{
    const unsigned flags = pattern.patternFlags;
    auto linkage = newElement<KaDgSymbolPatternLinkage>();
    // The spacing flag brings its angle along here; the separate angle flags are consulted in the
    // proxy alone.
    if (flags & kSpace1)
        linkage->setFirstSpacing(pattern.space1), linkage->setFirstAngle(pattern.angle1);
    if (flags & kSpace2)
        linkage->setSecondSpacing(pattern.space2), linkage->setSecondAngle(pattern.angle2);
    if (flags & kScale)
        linkage->setScale(pattern.scale);
    setSymbology(*linkage, pattern);
    // The definition may not be converted yet, so the name is kept with the element's id, and
    // addSymbolPatternDependency resolves it later. An empty name would have nothing to find.
    if (const KaString name = pattern.GetCellName(); !name.empty())
        context.addSymbolPatternAssociation(name, element.elementId());
    return linkage;
}

KaSmartPtr<KaDgPatternLinkage> hatch(const CPatternAttrib& pattern)
{
    KaSmartPtr<KaDgPatternLinkage> result;
    // The caller has already seen the first spacing's flag, so the second spacing alone decides
    // between cross and linear.
    if (pattern.patternFlags & kSpace2) {
        auto cross = newElement<KaDgCrossPatternLinkage>();
        cross->setFirstSpacing(pattern.space1), cross->setFirstAngle(pattern.angle1);
        cross->setSecondSpacing(pattern.space2), cross->setSecondAngle(pattern.angle2);
        result = cross;
    } else {
        auto linear = newElement<KaDgLinearPatternLinkage>();
        linear->setSpacing(pattern.space1), linear->setAngle(pattern.angle1);
        result = linear;
    }
    // Both kinds share the base class, so symbology is set once, after the branch.
    setSymbology(*result, pattern);
    return result;
}

KaSmartPtr<KaDgPatternLinkage> proxy(const CPatternAttrib& pattern)
{
    // No value is derived or implied here: a field is copied when its own bit is set, so the proxy
    // records exactly which fields were given.
    const unsigned flags = pattern.patternFlags, second = pattern.secondFlags;
    auto linkage = newElement<KaDgProxyPatternLinkage>();
    if (flags & kSpace1)
        linkage->setFirstSpacing(pattern.space1);
    if (flags & kAngle1)
        linkage->setFirstAngle(pattern.angle1);
    if (flags & kSpace2)
        linkage->setSecondSpacing(pattern.space2);
    if (flags & kAngle2)
        linkage->setSecondAngle(pattern.angle2);
    if (flags & kScale)
        linkage->setScale(pattern.scale);
    if (flags & kTolerance)
        linkage->setTolerance(pattern.tolerance);
    if (flags & kOffset)
        linkage->setOffset(ConvertPoint3D(pattern.offset));
    if (flags & kRotation)
        setRotation(*linkage, pattern);
    if (flags & kExtraWord)
        linkage->setFirstWord(pattern.extraWord);
    if (flags & kBoundLines)
        setBoundLines(*linkage, pattern);
    if (second & kSecondDouble)
        linkage->setSecondWordDouble(pattern.secondDouble);
    if (second & kSecondWord)
        linkage->setSecondWordValue(pattern.secondWord);
    if (second & kTrueScale)
        linkage->setTrueScaleFlag(pattern.trueScale);
    return linkage;
}

} // namespace

void convertPattern(DG7Context& context, const CPatternAttrib& pattern, KaDgElement& element,
                    BoundLines boundLines)
{
    KaSmartPtr<KaDgPatternLinkage> linkage;
    // The symbol bit wins over spacing. Flags 0x21 (symbol and first spacing) give a symbol
    // pattern, 0x05 a cross pattern, 0x01 a linear one, and 0x02, an angle without a spacing, a
    // proxy.
    if (pattern.patternFlags & kSymbol)
        linkage = symbolPattern(context, pattern, element);
    else if (pattern.patternFlags & kSpace1)
        linkage = hatch(pattern);
    // The proxy has already taken tolerance, offset, rotation and bound lines under its own flags,
    // so setCommon is not run on it, and boundLines has no effect there.
    if (linkage)
        setCommon(*linkage, pattern, boundLines);
    else
        linkage = proxy(pattern);
    // The linkage is added last, once its fields are complete, and its own primary id is the key.
    element.addLinkage(linkage->getPrimaryId(), KaRxObjectPtr(linkage));
}

} // namespace Dgn7to8
