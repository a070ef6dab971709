#include "hv/schema/KaHvObjectConvertor.h"

#include "host/root/KaMemoryStream.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/FieldValue.h"

KA_DEFINE_CLASS(KaHvObjectConvertor, KaRxObject);

namespace {

[[noreturn]] void unpaired()
{
    throw KaError(eInvalidInput, L"The stored layout cannot be converted");
}

// One phase of a conversion: the current layout `actual` against the stored one `old`.
class ConversionWalk {
public:
    ConversionWalk(KaHvBinarySchemaIteratorImpl& actual, KaHvBinarySchemaIteratorImpl& old,
                   KaDwgR21FileSplitStream& in, KaDwgR21FileSplitStream& out)
        : actual_(actual), old_(old), in_(in), out_(out)
    {}

    void run()
    {
        while (!(actual_.done() && old_.done())) {
            if (actual_.done() != old_.done())
                unpaired();
            round();
        }
    }

private:
    void round()
    {
        const KaHv::TypesEnum a = actual_.currentElementType(), o = old_.currentElementType();
        // A condition or array that only the current layout has holds defaults; one that only the
        // stored layout has is passed over.
        if (actual_.stackDepth() > old_.stackDepth())
            return carriesValue(a) && !actual_.isDeleted() ? writeDefault() : skipActual();
        if (old_.stackDepth() > actual_.stackDepth())
            return carriesValue(o) ? copyValue(false, false) : old_.step();
        if (!carriesValue(a) && !carriesValue(o)) {
            actual_.step();
            old_.step();
            return;
        }
        if (!carriesValue(a))
            return actual_.step();
        if (!carriesValue(o))
            return old_.step();
        // What the stored layout had dropped already is in neither stream.
        if (carriesValue(o) && old_.isDeleted()) {
            old_.skipFilterData();
            old_.step();
            return;
        }
        if (a == o && actual_.currentElementNameText() == old_.currentElementNameText())
            return copyValue(!actual_.isDeleted(), true);
        if (actual_.isDeleted())
            return skipActual();
        if (actual_.versionForm() == 1)
            return writeDefault();
        unpaired();
    }

    void skipActual()
    {
        if (carriesValue(actual_.currentElementType()))
            actual_.skipFilterData();
        actual_.step();
    }

    // Reads the stored value; with `paired` the current layout takes it too, and with `keep` writes it.
    void copyValue(bool keep, bool paired)
    {
        prepareField(old_, value_);
        readField(in_, value_);
        feedField(old_, value_);
        old_.step();
        if (!paired)
            return;
        prepareField(actual_, actualValue_);
        feedField(actual_, value_);
        if (keep)
            writeField(out_, value_);
        actual_.step();
    }

    void writeDefault()
    {
        prepareField(actual_, value_);
        // A default's byte count comes from the stored values; more than they hold is no layout.
        if (value_.type == KaHv::kBytes && value_.length > bitsLeft(in_) / 8)
            unpaired();
        actual_.readDefault(value_);
        feedField(actual_, value_);
        writeField(out_, value_);
        actual_.step();
    }

    KaHvBinarySchemaIteratorImpl& actual_;
    KaHvBinarySchemaIteratorImpl& old_;
    KaDwgR21FileSplitStream& in_;
    KaDwgR21FileSplitStream& out_;
    FieldValue value_, actualValue_;
};

} // namespace

KaSmartPtr<KaStreamBuf>
KaHvObjectConvertor::convertToActual(KaStreamBuf* stream, const KaArray<KaSmartPtr<KaStreamBuf>>& oldSchemes,
                                     KaDbHostAppServices* services)
{
    auto stored = kaCreate<SchemaManagerImpl>();
    for (const KaSmartPtr<KaStreamBuf>& scheme : oldSchemes)
        stored->addScheme(scheme);
    KaHvBinarySchemaIteratorImpl actual, old;
    old.setSchemaManager(stored);
    actual.setReportVersions(true);
    old.setReportVersions(true);

    KaCalcDiffFiler in, out;
    KaBinaryData buffer, data, strings, ids;
    const KaAnsiString name = initHvFiler(in, buffer, stream, nullptr, false);
    out.openW(data, strings, ids, nullptr);
    const bool flag = in.rdBool();
    out.wrInt16(std::int16_t(name.size()));
    out.wrBytes(name.data(), std::uint32_t(name.size()));
    out.wrBool(flag);
    // A stream filed without the undo flag carries a marker byte before its extended data.
    if (!flag)
        out.wrUInt8(in.rdUInt8());
    for (const KaAnsiString& phase : {KaAnsiString("KaExtendedData"), name}) {
        in.separateIds(phase == name);
        out.separateIds(phase == name);
        actual.init(phase, services);
        old.init(phase, services);
        actual.step();
        old.step();
        ConversionWalk(actual, old, in, out).run();
    }
    if (bitsLeft(in) != 0)
        unpaired();
    out.close();
    std::vector<std::uint8_t> bytes(kSplitValueSize + data.size());
    halvex::storeLittle<std::uint64_t>(bytes.data(), out.splitValue());
    std::copy(data.begin(), data.end(), bytes.begin() + std::ptrdiff_t(kSplitValueSize));
    return KaMemoryStream::createNew(std::move(bytes));
}
