#include "satcomposer/attributes/ColourAttribs.h"

namespace ACIS {

namespace {

constexpr double kChannelMax = 255.0;

double channel(unsigned long packed, int shift)
{
    return static_cast<double>((packed >> shift) & 0xFFu) / kChannelMax;
}

} // namespace

void AttribST_attached_rgb_color::SetColor(unsigned long packed)
{
    rgb_ = KaGeVector3d(channel(packed, 16), channel(packed, 8), channel(packed, 0));
}

} // namespace ACIS
