#pragma once

#include "isffbridge/convert/DG7Context.h"

#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace Dgn7to8 {

/// The association id in the record's display header; 0 for none.
AssociationId associationOf(const I_dgRecHeader& record);

/// Everything that decides where an associative point lies, in one comparable value.
struct DG7Context::PointKey {
    std::tuple<std::int32_t, std::uint32_t, std::int32_t, double, std::uint8_t, double, std::uint16_t,
               std::uint16_t, std::uint16_t, std::uint32_t, std::uint8_t, std::uint8_t, std::uint8_t,
               std::uint32_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint16_t, double>
        fields;

    explicit PointKey(const HN_ASSOC_POINT& p)
        : fields(p.assocType, p.assocId, p.type3.keyPoint, p.type3.angle, p.type6.number, p.type6.fraction,
                 p.type1.word1, p.type1.word2, p.type1.word3, p.type2.value, p.type2.p0, p.type2.p1,
                 p.type2.p2, p.type8.value, p.type8.p0, p.type8.p1, p.type8.p2, p.type4.flags,
                 p.type4.fraction)
    {}
    bool operator<(const PointKey& other) const { return fields < other.fields; }
};

/// The records by association id, first in depth-first order, and the points already resolved.
struct DG7Context::PointMemo {
    bool indexed = false;
    std::unordered_map<AssociationId, I_dgRecHeader*> byId;
    std::map<PointKey, KaGePoint3d> resolved;
    std::set<PointKey> inProgress;
    int depth = 0;
};

} // namespace Dgn7to8
