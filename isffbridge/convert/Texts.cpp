/*
 * Builds text and text node elements from their records. The 2D and 3D entry points differ only in
 * the element class and the point conversion that they pass to the templates text and textNode;
 * setRotation picks the form of the rotation from the class. A text also goes through
 * ConvertTextProperties for its string, sizes, fields and options, whereas a node sets its
 * properties itself and uses the context to scale its line spacing.
 */
#include "isffbridge/convert/Texts.h"

#include "host/design/KaDgText.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Units.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Text.h"

#include <numbers>

namespace Dgn7to8 {

namespace {

constexpr double kTextSizeFactor = 0.006;
constexpr unsigned kSpacingBit = 0x1, kFixedWidthBit = 0x2, kUnderlineBit = 0x4, kVerticalBit = 0x10;
constexpr unsigned kCharacterSpacing = 1, kFixedWidthSpacing = 2;
constexpr unsigned kUnnamedTextValue = 1;

void setOptions(KaDgTextBase& text, const I_dgText& stored)
{
    DG_TEXT_OPTIONS options;
    stored.GetTextOptions(options);
    text.setSlant(options.slant * std::numbers::pi / 180);
    text.setUnderlineSpacing(options.distanceC);
    text.setUnderlineFlag((options.flags & kUnderlineBit) != 0);
    text.setVerticalFlag((options.flags & kVerticalBit) != 0);
    // The spacing bit governs both kinds: flags 0x3 give distanceB as fixed width, 0x1 gives
    // distanceA between characters, and 0x2 alone sets no spacing. Because of the early return,
    // options unrelated to spacing belong above this line.
    if (!(options.flags & kSpacingBit))
        return;
    if (options.flags & kFixedWidthBit)
        text.setSpacing(options.distanceB, kFixedWidthSpacing);
    else
        text.setSpacing(options.distanceA, kCharacterSpacing);
}

void ConvertTextProperties(I_dgRecHeader* record, KaDgTextBase& text)
{
    const auto& stored = entityOf<I_dgText>(record);
    for (int i = 0; i < stored.GetEdFieldCount(); ++i) {
        I_dgText::TEXT_ED_FIELD field;
        if (stored.GetEdFieldByIndex(static_cast<unsigned>(i), field))
            text.addEnterDataField({field.values[0], field.values[1], field.values[2]});
    }
    text.setString(stored.GetText());
    // One value serves as height and as height multiplier: a stored 500 becomes 3.0 for both.
    const double height = stored.GetCharHeight() * kTextSizeFactor;
    text.setHeight(height);
    text.setHeightMultiplier(height);
    text.setLengthMultiplier(stored.GetCharWidth() * kTextSizeFactor);
    text.setFontEntryId(stored.GetFontID());
    text.setJustification(static_cast<KaDg::TextJustification>(stored.GetJustification()));
    text.setUnnamedValue(kUnnamedTextValue);
    setOptions(text, stored);
}

// Decided at compile time: a class whose setRotation accepts a double gets the planar angle,
// another one the quaternion. A class that accepts both would get the angle.
template <class Element>
void setRotation(Element& element, const DG_TRANSFORM* rotation)
{
    if constexpr (requires { element.setRotation(0.0); })
        element.setRotation(RotationAngle(rotation));
    else
        element.setRotation(QuaternionFromMatrix(*rotation));
}

template <class Text, auto ConvertPoint>
KaSmartPtr<KaDgElement> text(I_dgRecHeader* record)
{
    auto& stored = entityOf<I_dgText>(record);
    auto element = newElement<Text>();
    element->setOrigin(ConvertPoint(stored.GetOrigin()));
    setRotation(*element, stored.GetRotationMatrix());
    ConvertTextProperties(record, *element);
    return element;
}

// A control block without one of its unit counts would divide by zero; the design then takes the
// default for that count alone, and so does the spacing here.
double uorPerMaster(const DG7Context* context)
{
    // The context's scale factor wins if it is not zero. Otherwise the unit counts are multiplied:
    // 12 subunits with a missing UOR count give 12 * 1000 = 12000, and no context at all gives 10
    // * 1000 = 10000.
    const double scale = context ? context->GetScaleFactor() : 0;
    if (scale != 0)
        return scale;
    I_dgSettings::UNITS units = defaultUnits();
    if (context)
        context->GetUnits(units);
    // Applied once more in case GetUnits has put a zero count over the defaults, since the caller
    // divides by the result.
    units = withDefaults(units);
    // Both counts are cast before the product, so it cannot overflow the integer type.
    return static_cast<double>(units.subPerMaster) * static_cast<double>(units.uorPerSub);
}

template <class Node, auto ConvertPoint>
KaSmartPtr<KaDgElement> textNode(DG7Context* context, I_dgRecHeader* record)
{
    auto* stored = record ? dynamic_cast<I_dgTextNode*>(record->GetEntityItf()) : nullptr;
    if (!stored)
        return nullptr;
    auto node = newElement<Node>();
    node->setFontEntryId(stored->GetFontID());
    node->setTextNodeNumber(stored->GetTextNodeNumber());
    node->setLineSpacing(stored->GetLineSpacing() / uorPerMaster(context));
    node->setJustification(static_cast<KaDg::TextJustification>(stored->GetJustification()));
    node->setMaxLength(stored->GetMaxLength());
    node->setHeightMultiplier(stored->GetHeightMultiplier() * kTextSizeFactor);
    node->setLengthMultiplier(stored->GetLengthMultiplier() * kTextSizeFactor);
    node->setOrigin(ConvertPoint(stored->GetOrigin()));
    setRotation(*node, stored->GetRotationMatrix());
    return node;
}

} // namespace

KaSmartPtr<KaDgElement> ConvertText2D(I_dgRecHeader* record)
{
    return text<KaDgText2d, ConvertPoint2D>(record);
}

KaSmartPtr<KaDgElement> ConvertText3D(I_dgRecHeader* record)
{
    return text<KaDgText3d, ConvertPoint3D>(record);
}

KaSmartPtr<KaDgElement> ConvertTextNode2D(DG7Context* context, I_dgRecHeader* record)
{
    return textNode<KaDgTextNode2d, ConvertPoint2D>(context, record);
}

KaSmartPtr<KaDgElement> ConvertTextNode3D(DG7Context* context, I_dgRecHeader* record)
{
    return textNode<KaDgTextNode3d, ConvertPoint3D>(context, record);
}

} // namespace Dgn7to8
