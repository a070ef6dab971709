/*
 * Writes a CIsffDimension, either from its members or as the bytes it was read from. writeBody
 * puts out the fixed fields, the points, the option blocks and the pool of texts that writePoints
 * gathered. modelBody runs the same writeBody into memory, so that write can see whether the
 * members still give the body they gave at reading. If they do and bodyAsRead_ is filled, those
 * bytes go out unchanged; otherwise the members are written.
 */
#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/DimensionLayout.h"
#include "isffbridge/isff/StoredPoints.h"

#include <cmath>

using namespace isff::dimension;

namespace {

// A cell's name is packed from the characters before the first zero, six at most; a name of full
// length has no zero and ends by the limit.
void SaveCustTerm(CIsffOutStream& stream, const I_dgDimension::OPTIONS::CUSTOM_TERM& term)
{
    if (term.type != I_dgDimension::kTermCell) {
        stream.write(term.data, 4);
        return;
    }
    KaString text;
    for (std::size_t i = 0; i < kNameLength && term.data[i] != 0; ++i)
        text.push_back(static_cast<wchar_t>(term.data[i]));
    CIsffRad50 name;
    name.SetString(text);
    stream << name;
}

} // namespace

// Has to skip the same blocks as writeOptions, or the stored count would not match the blocks
// behind it.
unsigned CIsffDimension::optionCount() const
{
    unsigned count = 0;
    for (const OptionKind& option : kOptionKinds)
        count += (options_.present & option.bit) != 0;
    // A symbol's bytes give way to its name.
    count -= (options_.present & kFirstName) && (options_.present & kFirstSymbol);
    count -= (options_.present & kSecondName) && (options_.present & kSecondSymbol);
    return count;
}

void CIsffDimension::writeFixed(CIsffOutStream& stream) const
{
    // Checked before the cast to a byte below, which would turn 256 points into a count of 0.
    if (points_.size() > 0xFF)
        throw KaError(eInvalidInput, "a dimension has more points than its count holds");
    stream.dfloat(unitsScale_);
    stream.word(carriedWord_);
    for (const std::uint8_t byte :
         {carriedByte_, type_, viewIndex_, static_cast<std::uint8_t>(points_.size())})
        stream.byte(byte);
    stream.word(static_cast<std::uint16_t>(optionCount()));
    stream.word(extLineSymb_);
    stream << secondaryLabel_;
    isff::writeNative(stream, textWidth_ * stream.scale());
    isff::writeNative(stream, textHeight_ * stream.scale());
    for (const std::uint8_t byte :
         {textFont_, textColour_, textFlags_, carriedTextByte_, secondaryAccuracy_, primaryAccuracy_})
        stream.byte(byte);
    stream.word(static_cast<std::uint16_t>(flagsA_));
    for (const auto member : kGeometry)
        isff::writeNative(stream, geometry_.*member * stream.scale());
    stream.biased(flagsB_);
    stream.biased(flagsC_);
    stream.int32(static_cast<std::int32_t>(assocId_));
    // Holds only for a 3D stream and a rotation read in 3D. If the matrix was changed since, the
    // quaternion is computed from it instead.
    if (stream.is3D() && quaternionRead_ && rotation_ == rotationRead_) {
        for (const std::int32_t value : storedQuaternion_)
            stream.le32(static_cast<std::uint32_t>(value));
        return;
    }
    double q[4];
    if (stream.is3D()) {
        CMatrix33 matrix;
        for (int i = 0; i < 9; ++i)
            matrix.m[i] = rotation_.m[i / 3][i % 3];
        matrix.TranslateToQuat(q[0], q[1], q[2], q[3]);
    } else {
        for (int i = 0; i < 4; ++i)
            q[i] = rotation_.m[kRotationEntries[i][0]][kRotationEntries[i][1]];
    }
    for (const double value : q)
        isff::writeNative(stream, value * kFraction);
}

void CIsffDimension::writePoints(CIsffOutStream& stream, std::vector<std::uint8_t>& pool) const
{
    if (texts_.size() < points_.size())
        kaThrowInvalidIndex();
    const CVertexAttrib* fractions = isff::pointFractions(*getAttribData(), points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const DimPoint& stored = points_[i];
        // The fraction is removed from a copy, so that saving does not move the point.
        HN_VERTEX_A vertex = stored.vertex;
        isff::applyFraction(fractions, i, stored.flags, vertex, -1);
        isff::writeStoredPoint(stream, vertex, isff::isAssociativePoint(stored.flags));
        isff::writeNative(stream, stored.offset * stream.scale());
        const bool hasTexts = (stored.flags & kTextsBits) != 0;
        // An offset of 0xFFFF would read back as no texts. A point without texts is still accepted
        // when the pool has grown this far.
        if (hasTexts && pool.size() >= kNoTexts)
            throw KaError(eInvalidInput, "a dimension's texts are too long for their offsets");
        // The offset is the pool's size before this point's texts are added. If the first point
        // adds "12" and its zero, the next point with texts gets 3.
        stream.word(hasTexts ? static_cast<std::uint16_t>(pool.size()) : kNoTexts);
        stream.word(stored.flags);
        for (int k = 0; k < kTexts; ++k) {
            if (!(stored.flags & 1u << (kTextsShift + k)))
                continue;
            for (const wchar_t c : texts_[i].strings[k])
                pool.push_back(static_cast<std::uint8_t>(c));
            pool.push_back(0);
        }
    }
}

void CIsffDimension::writeOptions(CIsffOutStream& stream) const
{
    const _OPTIONS& o = options_;
    for (const OptionKind& option : kOptionKinds) {
        if (!(o.present & option.bit))
            continue;
        // The name of kind 5 or 6 replaces the two bytes of kind 3 or 4, so only one of each pair
        // is written.
        if ((option.kind == 3 && (o.present & kFirstName)) || (option.kind == 4 && (o.present & kSecondName)))
            continue;
        // The length that readOptions expects: 14 bytes of content are 7 words, and the header
        // makes it 8.
        stream.byte(static_cast<std::uint8_t>(option.size / 2 + 1));
        stream.byte(static_cast<std::uint8_t>(option.kind));
        switch (option.kind) {
        case 1:
            stream.word(0);
            for (const double value : o.tolerance)
                isff::writeNative(stream, value * stream.scale());
            stream.byte(o.toleranceBytes[0]);
            stream.byte(0);
            stream.write(o.toleranceBytes + 1, 2);
            break;
        case 2: {
            std::uint16_t types = 0;
            // Packs the types as readOption unpacks them; types 1, 2, 0 and 0 give 1 + 2 x 8 = 17.
            for (int i = 0; i < 4; ++i)
                types = static_cast<std::uint16_t>(types | (o.terms[i].type & 7) << (kTermTypeBits * i));
            stream.word(types);
            for (const auto& term : o.terms)
                SaveCustTerm(stream, term);
            break;
        }
        case 3: stream.write(o.kind3, 2); break;
        case 4: stream.write(o.kind4, 2); break;
        case 5: stream.word(0), stream << o.name5; break;
        case 6: stream.word(0), stream << o.name6; break;
        case 7: stream.write(o.kind7, 2); break;
        case 8: stream.word(0), stream.write(o.kind8, 4); break;
        case 9:
            stream.int32(o.kind9Values[0]);
            stream.int32(o.kind9Values[1]);
            stream.word(0);
            stream << o.kind9Texts[0] << o.kind9Texts[1];
            break;
        case 11: stream.word(o.kind11Word), stream.biased(o.kind11Value); break;
        default: break;
        }
    }
}

// The pool must be written last, since it is complete only after writePoints and readTexts looks
// for it behind the option blocks.
void CIsffDimension::writeBody(CIsffOutStream& stream) const
{
    writeFixed(stream);
    std::vector<std::uint8_t> pool;
    writePoints(stream, pool);
    writeOptions(stream);
    stream.write(pool.data(), pool.size());
}

// Runs writeBody twice, first to measure and then to fill a buffer of that size. Both streams need
// the same is3D, because the points and the rotation depend on it. Errors thrown by writeBody pass
// through to the caller; read catches them.
std::vector<std::uint8_t> CIsffDimension::modelBody(bool is3D) const
{
    CIsffOutStreamLengthCounter measure;
    measure.setIs3D(is3D);
    writeBody(measure);
    // Padded to a word, as the linkages that follow pad it.
    std::vector<std::uint8_t> body((measure.length() + 1) / 2 * 2);
    CIsffOutStream into(body.data(), static_cast<int>(body.size()));
    into.setIs3D(is3D);
    writeBody(into);
    return body;
}

void CIsffDimension::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    // The members are compared by the bytes they produce, so an edit that is later undone also
    // brings the kept body back. The test uses the target's is3D, since the kept bytes suit only
    // the layout they were read in.
    if (bodyAsRead_.empty() || modelBody(stream.is3D()) != modelAsRead_)
        writeBody(stream);
    else
        stream.write(bodyAsRead_.data(), bodyAsRead_.size());
    stream.WriteAttributes(*this);
}
