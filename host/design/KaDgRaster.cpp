#include "host/design/KaDgRaster.h"

#include "host/design/Implementation.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgRasterHeader2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgRasterHeader3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgRasterComponent, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgRasterAttachmentHeader, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgDgnStoreComponent, KaDgElement);

void KaDgByteData::setData(const std::uint8_t* bytes, std::size_t count)
{
    if (!bytes && count != 0)
        throw KaError(eInvalidInput);
    data_ = count ? KaBinaryData(bytes, bytes + count) : KaBinaryData();
}

KaDgRasterAttachmentHeader::KaDgRasterAttachmentHeader()
{
    setImplementation(std::make_unique<ERasterReference>(*this));
}

void KaDgRasterAttachmentHeader::setOrientation(const KaGePoint3d& origin, const KaGeVector3d& u,
                                                const KaGeVector3d& v)
{
    origin_ = origin;
    u_ = u;
    v_ = v;
}

void KaDgRasterAttachmentHeader::setViewFlag(unsigned view, bool shown)
{
    if (view < 1 || view > kViewCount)
        kaThrowInvalidIndex();
    const auto bit = static_cast<std::uint8_t>(1u << (view - 1));
    views_ = shown ? views_ | bit : views_ & ~bit;
}

bool KaDgRasterAttachmentHeader::getViewFlag(unsigned view) const
{
    if (view < 1 || view > kViewCount)
        kaThrowInvalidIndex();
    return (views_ >> (view - 1) & 1) != 0;
}
