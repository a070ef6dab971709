#pragma once

#include "host/drawing/KaCmColor.h"
#include "host/drawing/KaDbHeaderTable.h"
#include "host/drawing/KaDbObjectId.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaTimeStamp.h"

#include <variant>
#include <vector>

class KaDbDwgFiler;

/// One stored header value; which alternative is fixed by the variable's type.
using KaDbHeaderValue =
    std::variant<bool, std::int8_t, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, double, KaString,
                 KaTimeStamp, KaCmColor, KaDbHandle, KaDbObjectId, KaGePoint2d, KaGePoint3d, KaGeVector3d>;

/// The stored header values of a drawing, one for each row of `kadbHeaderVariables`. Not thread-safe.
class KaDbHeader {
public:
    KaDbHeader();

    const KaDbHeaderValue& at(std::size_t index) const { return values_.at(index); }
    /// Throws `eWrongValueType` when the value does not fit the variable's type.
    void set(std::size_t index, KaDbHeaderValue value);

    template <class T>
    const T& get(std::string_view name) const
    {
        return std::get<T>(values_[kadbHeaderIndex(name)]);
    }
    template <class T>
    void put(std::string_view name, T value)
    {
        set(kadbHeaderIndex(name), KaDbHeaderValue(std::move(value)));
    }

    /// Every value in table order, each with its filer operation. Dates take two 32-bit words, colours
    /// their word and two names.
    void dwgOut(KaDbDwgFiler* filer) const;
    /// Reads what `dwgOut` wrote; on an error the header is unchanged.
    void dwgIn(KaDbDwgFiler* filer);

    bool operator==(const KaDbHeader&) const = default;

private:
    std::vector<KaDbHeaderValue> values_;
};

/// The default value of a variable of that type, and of a byte-stored one.
KaDbHeaderValue kadbHeaderDefault(const KaDbHeaderVariable& variable);
