#pragma once

#include "host/design/Fields.h"
#include "host/design/KaDgElement.h"

#include <cstdint>

// What every graphics element carries: its symbology, its level by entry id, its class, and the four
// property flags that a design file gives each element.
#define KA_DG_GRAPHICS_FIELDS(F)                                                                             \
    F(unsigned, ColorIndex)                                                                                  \
    F(std::int32_t, LineStyleEntryId)                                                                        \
    F(unsigned, LineWeight)                                                                                  \
    F(unsigned, GraphicsGroup)                                                                               \
    F(unsigned, LevelEntryId)                                                                                \
    F(unsigned, ElementClass)                                                                                \
    F(bool, ViewIndependentFlag)                                                                             \
    F(bool, NonPlanarFlag)                                                                                   \
    F(bool, NotSnappableFlag)                                                                                \
    F(bool, HoleFlag)

/// Base of the elements that are drawn. A new graphics element lies on the default level.
class KaDgGraphicsElement : public KaDgElement {
public:
    KA_DECLARE_CLASS(KaDgGraphicsElement);
    HN_DB_FIELDS(KA_DG_GRAPHICS_FIELDS)

    static constexpr unsigned kDefaultLevelEntryId = 64;

    KaDgGraphicsElement() { setLevelEntryId(kDefaultLevelEntryId); }

protected:
    void copyFieldsFrom(const KaDgElement& source) override;
};
