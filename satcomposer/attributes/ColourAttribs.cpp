/*
 * Splits a packed colour into three byte channels and scales each to [0, 1].
 */
#include "satcomposer/attributes/ColourAttribs.h"

namespace ACIS {

namespace {

constexpr double kChannelMax = 255.0;
constexpr unsigned long kChannelMask = 0xFF;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr int kBlueShift = 0;

double channel(unsigned long packed, int shift)
{
    // For 0xFF8000, red is 255 / 255 = 1, green 128 / 255, about 0.502, and blue 0.
    return static_cast<double>((packed >> shift) & kChannelMask) / kChannelMax;
}

} // namespace

void AttribST_attached_rgb_color::SetColor(unsigned long packed)
{
    rgb_ =
        KaGeVector3d(channel(packed, kRedShift), channel(packed, kGreenShift), channel(packed, kBlueShift));
}

} // namespace ACIS
