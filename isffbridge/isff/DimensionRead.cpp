/*
 * Fills a CIsffDimension from a stream and decides whether the bytes it came from must be kept.
 * read takes the display header, which gives the end of the body, then the fixed fields, the
 * points, the option blocks and the texts, each step starting where the last one left the stream.
 * Afterwards the body that the members would write is compared with the one on the stream. If they
 * differ, both are kept in bodyAsRead_ and modelAsRead_, from which write can recognise an
 * unchanged dimension.
 */
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/DimensionLayout.h"
#include "isffbridge/isff/StoredPoints.h"

#include <algorithm>

using namespace isff::dimension;

namespace {

const OptionKind* optionKind(unsigned kind)
{
    for (const OptionKind& option : kOptionKinds) {
        if (option.kind == kind)
            return &option;
    }
    return nullptr;
}

// Relies on term.type, which readOption sets from the types word just before the call.
void LoadCustTerm(CIsffStream& stream, I_dgDimension::OPTIONS::CUSTOM_TERM& term)
{
    // The zeros left behind a short name are what ends it when it is saved.
    std::fill(std::begin(term.data), std::end(term.data), 0);
    if (term.type != I_dgDimension::kTermCell) {
        stream.read(term.data, 4);
        return;
    }
    CIsffRad50 name;
    stream >> name;
    const KaString text = name.GetString();
    for (std::size_t i = 0; i < text.size() && i < kNameLength; ++i)
        term.data[i] = static_cast<unsigned char>(text[i]);
}

} // namespace

std::pair<unsigned, unsigned> CIsffDimension::readFixed(CIsffStream& stream)
{
    unitsScale_ = stream.dfloat();
    carriedWord_ = stream.word();
    carriedByte_ = stream.byte();
    type_ = stream.byte();
    viewIndex_ = stream.byte();
    const unsigned points = stream.byte();
    const unsigned blocks = stream.word();
    extLineSymb_ = stream.word();
    stream >> secondaryLabel_;
    textWidth_ = isff::readNative(stream) / stream.scale();
    textHeight_ = isff::readNative(stream) / stream.scale();
    for (std::uint8_t* byte :
         {&textFont_, &textColour_, &textFlags_, &carriedTextByte_, &secondaryAccuracy_, &primaryAccuracy_})
        *byte = stream.byte();
    flagsA_ = stream.word();
    for (const auto member : kGeometry)
        geometry_.*member = isff::readNative(stream) / stream.scale();
    flagsB_ = stream.biased();
    flagsC_ = stream.biased();
    assocId_ = static_cast<AssociationId>(stream.int32());
    double q[4];
    for (int i = 0; i < 4; ++i) {
        // Keeps the exact integers as well as the fractions; a 3D rotation that stays unchanged is
        // written from them.
        storedQuaternion_[i] = isff::readNative(stream);
        q[i] = storedQuaternion_[i] / kFraction;
    }
    is3D_ = stream.is3D();
    quaternionRead_ = is3D_;
    if (is3D_) {
        CMatrix33 matrix;
        matrix.TranslateFromQuat(q[0], q[1], q[2], q[3]);
        for (int i = 0; i < 9; ++i)
            rotation_.m[i / 3][i % 3] = matrix.m[i];
        rotationRead_ = rotation_;
    } else {
        for (int i = 0; i < 4; ++i)
            rotation_.m[kRotationEntries[i][0]][kRotationEntries[i][1]] = q[i];
    }
    return {points, blocks};
}

void CIsffDimension::readPoints(CIsffStream& stream, unsigned count)
{
    stream.requireInElement(count, kPointBytes);
    SetPointsCount(static_cast<int>(count));
    CAttribData& area = *getAttribData();
    // Has to happen before pointFractions looks up the linkage. Only the first matching linkage is
    // considered, and it is converted only if it has more entries than the dimension has points.
    for (std::size_t i = 0; i < area.size() && !stream.is3D(); ++i) {
        auto* linkage = dynamic_cast<CVertexAttrib*>(area.at(i));
        if (linkage && !linkage->IsDMRSLinkage() && linkage->userId == kVertexLinkage) {
            if (linkage->entries.size() > count)
                linkage->convert2dTo3d();
            break;
        }
    }
    const CVertexAttrib* fractions = isff::pointFractions(area, count);
    for (std::size_t i = 0; i < count; ++i) {
        DimPoint& stored = points_[i];
        // Kept encoded until the flags are read, as they say whether the point is associative and
        // so how it is decoded.
        const CAssocPoint encoded = isff::readStoredPoint(stream);
        stored.offset = isff::readNative(stream) / stream.scale();
        stored.textOffset = stream.word();
        stored.flags = stream.word();
        encoded.Fill_HN_VERTEX_A(stored.vertex, isff::isAssociativePoint(stored.flags), stream.scale());
        isff::applyFraction(fractions, i, stored.flags, stored.vertex, 1);
    }
}

bool CIsffDimension::readOption(CIsffStream& stream, unsigned kind, std::size_t size)
{
    const OptionKind* option = optionKind(kind);
    // Refusing a block here loses nothing of its neighbours, as readOptions seeks past it. Its
    // content does not reach options_, so only the kept body can give it back.
    if (!option || (kind == 2 ? size < option->size : size != option->size))
        return false;
    _OPTIONS& o = options_;
    switch (kind) {
    case 1:
        stream.gap(2);
        for (double& value : o.tolerance)
            value = isff::readNative(stream) / stream.scale();
        o.toleranceBytes[0] = stream.byte();
        stream.gap(1);
        stream.read(o.toleranceBytes + 1, 2);
        break;
    case 2: {
        const std::uint16_t types = stream.word();
        for (int i = 0; i < 4; ++i) {
            // Terminator i takes bits 3 x i to 3 x i + 2, so terminator 3 has bits 9 to 11.
            o.terms[i].type = static_cast<CUST_TERM_TYPE>(types >> (kTermTypeBits * i) & 7);
            LoadCustTerm(stream, o.terms[i]);
        }
        break;
    }
    case 3: stream.read(o.kind3, 2); break;
    case 4: stream.read(o.kind4, 2); break;
    case 5: stream.gap(2), stream >> o.name5; break;
    case 6: stream.gap(2), stream >> o.name6; break;
    case 7: stream.read(o.kind7, 2); break;
    case 8: stream.gap(2), stream.read(o.kind8, 4); break;
    case 9:
        o.kind9Values[0] = stream.int32();
        o.kind9Values[1] = stream.int32();
        stream.gap(2);
        stream >> o.kind9Texts[0] >> o.kind9Texts[1];
        break;
    case 11: o.kind11Word = stream.word(), o.kind11Value = stream.biased(); break;
    default: return false;
    }
    o.present |= option->bit;
    return true;
}

/// A block of length 0 ends the blocks, and the pool follows it. One that passes the body is skipped
/// as any other, which leaves no pool.
void CIsffDimension::readOptions(CIsffStream& stream, unsigned count, std::uint64_t end)
{
    options_.present = 0;
    // Both header bytes must lie within the body before a block is begun, whatever the stored
    // count says.
    for (unsigned n = 0; n < count && stream.position() + 2 <= end; ++n) {
        const std::uint64_t start = stream.position();
        const std::uint8_t length = stream.byte();
        const std::uint8_t kind = stream.byte();
        // Counted in words from the block's start: length 10 reaches 20 bytes on and leaves 18 for
        // the content, the size of kind 2.
        const std::uint64_t next = start + 2 * std::uint64_t(length);
        if (length == 0)
            break;
        if (next > end) {
            stream.seek(end);
            break;
        }
        readOption(stream, kind, next - start - 2);
        stream.seek(next);
    }
}

void CIsffDimension::readTexts(CIsffStream& stream, std::uint64_t end)
{
    std::vector<std::uint8_t> pool;
    if (stream.position() < end) {
        // All that is left of the body is taken as the pool, so the stream stands at its end
        // afterwards.
        pool.resize(end - stream.position());
        stream.read(pool.data(), pool.size());
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        std::size_t at = points_[i].textOffset;
        if (at == kNoTexts)
            continue;
        for (int k = 0; k < kTexts; ++k) {
            if (!(points_[i].flags & 1u << (kTextsShift + k)))
                continue;
            const auto zero = std::find(pool.begin() + static_cast<std::ptrdiff_t>(std::min(at, pool.size())),
                                        pool.end(), 0);
            // Throws for a flagged text that starts outside the pool or has no closing zero. With
            // an empty pool this holds for the first flagged text of a point whose offset is not
            // kNoTexts.
            if (at >= pool.size() || zero == pool.end())
                kaThrowInvalidIndex();
            KaString& text = texts_[i].strings[k];
            for (auto c = pool.begin() + static_cast<std::ptrdiff_t>(at); c != zero; ++c)
                text.push_back(static_cast<wchar_t>(*c));
            at = static_cast<std::size_t>(zero - pool.begin()) + 1;
        }
    }
}

void CIsffDimension::read(CIsffStream& stream)
{
    const std::uint64_t end = readDisplayHeader(stream);
    // Taken after the display header, which write always puts out anew; the kept bytes cover the
    // body alone.
    const std::uint64_t start = stream.position();
    const auto [points, blocks] = readFixed(stream);
    readPoints(stream, points);
    readOptions(stream, blocks, end);
    readTexts(stream, end);

    // Emptied before the early returns below, so that a second read cannot leave the bytes of the
    // first. With both empty, write uses the members.
    bodyAsRead_.clear();
    modelAsRead_.clear();
    // readTexts takes everything up to the end, so a difference here means that the fields ran
    // past it.
    if (stream.position() != end)
        return; // the linkages begin among the fields, and the model's layout stands
    std::vector<std::uint8_t> model;
    try {
        model = modelBody(stream.is3D());
    } catch (const KaError&) {
        return; // the model cannot write it, and a save says so
    }
    std::vector<std::uint8_t> read(end - start);
    // Goes back over the body to take its raw bytes, which leaves the stream at the end of the
    // body again.
    stream.seek(start);
    stream.read(read.data(), read.size());
    // Equal bodies need no copy, since writing the members gives the same bytes. They can differ
    // through a refused option block or texts laid out in another order, for example.
    if (read != model) {
        bodyAsRead_ = std::move(read);
        modelAsRead_ = std::move(model);
    }
}
