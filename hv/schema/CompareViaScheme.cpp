// Value-by-value comparison of two whole blobs.
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/HvObjectChangesCalculation.h"

#include <cmath>

namespace {

// An absolute bound: from 8 upwards neighbouring doubles lie further apart than this, so there the
// test amounts to equality.
constexpr double kTolerance = 1e-15;

bool close(double a, double b)
{
    // No difference with a NaN exceeds the tolerance, yet a NaN equals no number.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    const double difference = a - b;
    // Written as a negation for the sake of infinities: two equal ones differ by NaN, which fails
    // both comparisons and so counts as close.
    return !(difference > kTolerance || difference < -kTolerance);
}

bool equalValues(const FieldValue& a, const FieldValue& b)
{
    // Types made of doubles get the tolerance on each component; a count of zero sends the other
    // types to the exact comparison.
    if (const unsigned n = doublesOf(a.type)) {
        for (unsigned i = 0; i < n; ++i) {
            if (!close(a.doubles[i], b.doubles[i]))
                return false;
        }
        return true;
    }
    return sameField(a, b);
}

} // namespace

// Walks both blobs in step, one iterator and one filer each, and stops at the first difference.
// The iterators and values are members, so one object can run one comparison at a time.
bool HvObjectChangesCalculation::compareViaScheme(KaStreamBuf* first, KaStreamBuf* second,
                                                  KaDbHostAppServices* services, KaHvDiffData kind)
{
    // A missing or empty blob equals nothing, not even another empty one.
    if (!first || !second || first->length() == 0 || second->length() == 0)
        return false;
    first->rewind();
    second->rewind();
    services_ = services;
    KaCalcDiffFiler a, b;
    KaBinaryData bufferA, bufferB;
    KaAnsiString className;
    if (kind == KaHvDiffData::kObjectData) {
        className = initHvFiler(a, bufferA, first, nullptr, false);
        if (initHvFiler(b, bufferB, second, nullptr, false) != className)
            return false;
        const bool flag = a.rdBool();
        if (b.rdBool() != flag)
            return false;
        // The extra byte is present in both blobs when the flag is clear; reading it from both
        // keeps the filers aligned for the fields that follow.
        if (!flag && a.rdUInt8() != b.rdUInt8())
            return false;
    } else {
        openBlobFiler(a, bufferA, *first, 0);
        openBlobFiler(b, bufferB, *second, 0);
    }
    Phases phases = phasesOf(kind, className);
    startPhase(phases, kind, &a, &b);
    for (;;) {
        // Both walks ended together, so the next phase begins; when none is left, the blobs are
        // equal. The loop tests again because a new phase may have no items.
        if (baseIterator_.done() && targetIterator_.done()) {
            if (!startPhase(phases, kind, &a, &b))
                return true;
            continue;
        }
        // One walk ending early, or standing at another type, means that the blobs differ in
        // shape.
        if (baseIterator_.done() != targetIterator_.done() ||
            baseIterator_.currentElementType() != targetIterator_.currentElementType())
            return false;
        prepareField(baseIterator_, baseValue_);
        prepareField(targetIterator_, targetValue_);
        if (carriesValue(baseValue_.type)) {
            readField(a, baseValue_);
            readField(b, targetValue_);
            if (!equalValues(baseValue_, targetValue_))
                return false;
            // Each iterator gets the value from its own blob before it steps, as doubles that
            // passed the tolerance need not be identical.
            feedField(baseIterator_, baseValue_);
            feedField(targetIterator_, targetValue_);
        }
        targetIterator_.step();
        baseIterator_.step();
    }
}
