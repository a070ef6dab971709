/*
 * Builds a multiline element from a version 7 multiline record. ConvertMultiLine fills it in
 * stages: caps, line profiles, vertices with their breaks, patterns, and last the custom line
 * styles, which rewrite caps and profiles set earlier. Each symbology word is unpacked by
 * ConvertMLAttr. Vertices may be absolute, relative to the first one or tied to another element,
 * and the context resolves the tied ones. Names of symbol patterns are handed back to the caller.
 */
#include "isffbridge/convert/Multilines.h"

#include "host/design/KaDgLinkages.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Patterns.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Linkages.h"

#include <vector>

namespace Dgn7to8 {

namespace {

using Word = I_dgMultiLine::ML_LINE_SYMBOLOGY;

constexpr HN_COORD_MODE kAssociative = 1, kRelative = 2;
// Custom style slots: 0 to 15 are lines, 16 the origin cap, 17 the end cap and 18 the joints.
constexpr int kLineSlots = 16, kOriginCapSlot = 16, kSlots = 19;
constexpr unsigned kLinePart = 0, kOriginCapPart = 1, kEndCapPart = 2, kJointsPart = 3;
constexpr unsigned kStyleIdMask = 0xFFFFFF;
constexpr unsigned kScaleFlag = 0x1, kStartWidthFlag = 0x8;

unsigned field(Word word, int shift, unsigned mask)
{
    return (word >> shift) & mask;
}

bool flag(Word word, int bit)
{
    return (word >> bit) & 1;
}

KaDgMultilineSymbology symbologyOf(Word word)
{
    KaDgMultilineSymbology symbology;
    ConvertMLAttr(word, symbology);
    return symbology;
}

// What the record calls joints is the element's middle cap.
void setCaps(KaDgMultiline& multiline, const I_dgMultiLine& stored)
{
    Word word = 0;
    stored.GetStartCapSymb(word);
    multiline.setOriginCap(symbologyOf(word));
    stored.GetEndCapSymb(word);
    multiline.setEndCap(symbologyOf(word));
    stored.GetJointsSymb(word);
    multiline.setMiddleCap(symbologyOf(word));
}

void addProfiles(KaDgMultiline& multiline, const I_dgMultiLine& stored)
{
    for (int i = 0; i < stored.GetLinesCount(); ++i) {
        Word word = 0;
        double distance = 0;
        stored.GetLineAt(i, word, distance);
        KaDgMultilineProfile profile;
        profile.setSymbology(symbologyOf(word));
        profile.setDistance(distance);
        multiline.addProfile(profile);
    }
}

// An associative vertex is placed where its association leads; one that cannot be resolved keeps
// the coordinates the design stores for it.
KaGePoint3d vertexPoint(const DG7Context& context, I_dgMultiLine& stored, int index)
{
    HN_COORD_MODE mode = 0;
    const HN_VERTEX_A& vertex = stored.GetPointAt(index, mode);
    // An association type of 0 counts as no association, even in associative mode. Such a vertex
    // goes through GetMLPointAt, which also adds the base of a relative one.
    if (mode != kAssociative || vertex.assoc.assocType == 0)
        return GetMLPointAt(&stored, static_cast<unsigned>(index));
    try {
        // Any exception from the lookup is caught, so one unresolved vertex does not lose the
        // whole multiline.
        return context.GetAbsoluteVertex(vertex, mode);
    } catch (...) {
        return ConvertPoint3D(vertex);
    }
}

void addPoints(KaDgMultiline& multiline, const DG7Context& context, I_dgMultiLine& stored)
{
    for (int j = 0; j < stored.GetPointsCount(); ++j) {
        KaDgMultilinePoint point;
        point.setPoint(vertexPoint(context, stored, j));
        for (int k = 0; k < stored.GetBreaksNumber(static_cast<unsigned>(j)); ++k) {
            const I_dgMultiLine::ML_BREAK* stored_break = stored.GetBreakAt(j, k);
            // A missing break is skipped, so a point can end up with fewer breaks than the record
            // counts.
            if (!stored_break)
                continue;
            KaDgMultilineBreak gap;
            gap.setLinesMask(stored_break->linesMask);
            gap.setFlags(stored_break->flags);
            gap.setOffset(stored_break->offset);
            gap.setLength(stored_break->length);
            point.addBreak(gap);
        }
        multiline.addPoint(point);
    }
}

// Symbol pattern names go back to the dispatcher, which ties them to the placed element.
void addPatterns(KaDgMultiline& multiline, I_dgMultiLine& stored, KaArray<KaString>& patternNames,
                 bool& hasPatterns)
{
    constexpr unsigned kSymbol = 0x20;
    // The multiline is not placed yet, so its patterns are converted with a context of their own,
    // made from null, and not with the caller's.
    DG7Context unplaced(nullptr);
    for (int i = 0; i < stored.GetPatternsCount(); ++i) {
        const auto* pattern =
            dynamic_cast<const CPatternAttrib*>(stored.GetPatternAttribAt(static_cast<unsigned char>(i)));
        if (!pattern)
            continue;
        convertPattern(unplaced, *pattern, multiline, BoundLines::Always);
        // Only a symbol pattern with a cell name is reported. Names are appended without a check
        // for duplicates, and hasPatterns is only ever set to true, so the caller must start it at
        // false.
        if ((pattern->GetFlags() & kSymbol) && !pattern->GetCellName().empty()) {
            patternNames.push_back(pattern->GetCellName());
            hasPatterns = true;
        }
    }
}

// False for a line slot beyond the last profile, which takes nothing.
bool setSlotStyle(int slot, std::vector<KaDgMultilineProfile>& profiles, KaDgMultilineSymbology caps[],
                  unsigned v8)
{
    const auto style = static_cast<std::int32_t>(v8);
    if (slot >= kLineSlots) {
        // Caps are stored in slot order from 16 on, so slot 17 changes caps[1], the end cap.
        caps[slot - kOriginCapSlot].setLineStyleEntryId(style);
        return true;
    }
    if (static_cast<std::size_t>(slot) >= profiles.size())
        return false;
    // The symbology is a copy, so it has to be written back to the profile after the change.
    KaDgMultilineSymbology symbology = profiles[slot].getSymbology();
    symbology.setLineStyleEntryId(style);
    profiles[slot].setSymbology(symbology);
    return true;
}

void addModification(KaDgMultiline& multiline, const I_dgCustStyleAttrib& style, int slot)
{
    const unsigned flags = style.GetFlags();
    // Only scale and start width are carried over for a multiline; a style with neither flag adds
    // no linkage.
    if (!(flags & (kScaleFlag | kStartWidthFlag)))
        return;
    auto modification = newElement<KaDgLineStyleModificationLinkage>();
    if (flags & kScaleFlag)
        modification->setScale(style.GetScaleFactor());
    if (flags & kStartWidthFlag)
        modification->setStartWidth(style.GetOriginWidth());
    modification->setMultilineFlag(true);
    constexpr unsigned kCapParts[] = {kOriginCapPart, kEndCapPart, kJointsPart};
    // Tells which part the modification applies to. Slot 5 gives the line part with line index 5;
    // slot 17 gives kCapParts[1], the end cap, and needs no line index.
    modification->setPartCode(slot < kLineSlots ? kLinePart : kCapParts[slot - kOriginCapSlot]);
    if (slot < kLineSlots)
        modification->setLineIndices(KaArray<unsigned>{static_cast<unsigned>(slot)});
    multiline.addLinkage(modification->getPrimaryId(), KaRxObjectPtr(modification));
}

// Works on copies of the profiles and caps and writes them back at the end. It must run after
// setCaps and addProfiles, whose results it reads and replaces.
void applyCustomStyles(KaDgMultiline& multiline, const DG7Context& context, const I_dgMultiLine& stored)
{
    std::vector<KaDgMultilineProfile> profiles;
    for (std::size_t i = 0; i < multiline.getProfilesCount(); ++i)
        profiles.push_back(multiline.getProfile(i));
    KaDgMultilineSymbology caps[] = {multiline.getOriginCap(), multiline.getEndCap(),
                                     multiline.getMiddleCap()};
    for (int slot = 0; slot < kSlots; ++slot) {
        const I_dgCustStyleAttrib* style = stored.GetCustomStyle(slot);
        if (!style)
            continue;
        const unsigned v8 = context.getLineStyleV8(style->GetCustLineStyleID() & kStyleIdMask);
        // A slot is left alone if its style has no counterpart or its line does not exist. With
        // three profiles, a style in slot 3 changes no symbology and adds no modification.
        if (v8 == 0 || !setSlotStyle(slot, profiles, caps, v8))
            continue;
        addModification(multiline, *style, slot);
    }
    multiline.setOriginCap(caps[0]);
    multiline.setEndCap(caps[1]);
    multiline.setMiddleCap(caps[2]);
    // The old profiles are removed before the changed ones go in, otherwise every line would
    // appear twice. Adding them in their old order keeps the line indices of the modifications
    // valid.
    multiline.removeAllProfiles();
    for (const KaDgMultilineProfile& profile : profiles)
        multiline.addProfile(profile);
}

} // namespace

// Unpacks one word by bit position: style in bits 0 to 2, weight in 3 to 7, colour in 8 to 15,
// level in 24 to 30, and single flags between and above. The word 0x0A040513 gives style 3, weight
// 2, colour 5 and level 10, with the use-colour flag set by bit 18.
void ConvertMLAttr(I_dgMultiLine::ML_LINE_SYMBOLOGY& in, KaDgMultilineSymbology& out)
{
    out.setLineStyleEntryId(static_cast<std::int32_t>(field(in, 0, 0x7)));
    out.setLineWeight(field(in, 3, 0x1F));
    out.setColorIndex(field(in, 8, 0xFF));
    out.setLevelEntryId(field(in, 24, 0x7F));
    out.setUseStyleFlag(flag(in, 16));
    out.setUseWeightFlag(flag(in, 17));
    out.setUseColorFlag(flag(in, 18));
    out.setUseClassFlag(flag(in, 22));
    out.setCustomStyleFlag(flag(in, 23));
    out.setConstructionClassFlag(flag(in, 31));
    out.setCapInArcFlag(flag(in, 19));
    out.setCapOutArcFlag(flag(in, 20));
    out.setCapLineFlag(flag(in, 21));
}

KaGePoint3d GetMLPointAt(I_dgMultiLine* ml, unsigned int index)
{
    if (index >= static_cast<unsigned>(ml->GetPointsCount()))
        throw KaError(eInvalidIndex);
    HN_COORD_MODE mode = 0;
    const KaGePoint3d point = ConvertPoint3D(ml->GetPointAt(static_cast<int>(index), mode));
    if (mode != kRelative)
        return point;
    HN_COORD_MODE firstMode = 0;
    // A relative vertex is stored as an offset. If it converts to (2, 3, 0) and vertex 0 to (10,
    // 10, 0), the result is (12, 13, 0).
    return point + ConvertPoint3D(ml->GetPointAt(0, firstMode)).asVector();
}

KaSmartPtr<KaDgElement> ConvertMultiLine(DG7Context* ctx, I_dgRecHeader* rec, KaArray<KaString>& patternNames,
                                         bool& hasPatterns)
{
    if (!rec)
        return nullptr;
    auto multiline = newElement<KaDgMultiline>();
    auto& stored = entityOf<I_dgMultiLine>(rec);
    multiline->setOriginCapAngle(stored.GetStartCapAngle());
    multiline->setEndCapAngle(stored.GetEndCapAngle());
    multiline->setClosedFlag(stored.IsClosed());
    setCaps(*multiline, stored);
    addProfiles(*multiline, stored);
    addPoints(*multiline, *ctx, stored);
    addPatterns(*multiline, stored, patternNames, hasPatterns);
    // Has to stay the last stage: it replaces the basic style numbers from the symbology words
    // with the custom styles' entries.
    applyCustomStyles(*multiline, *ctx, stored);
    return multiline;
}

} // namespace Dgn7to8
