#pragma once

#include "host/root/KaString.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace ACIS {

/// The text a template takes for `value`: general notation with 17 significant digits, which the SAT
/// text reader reads back to the same double.
KaAnsiString doubleToSatText(double value);

/// A named number of a template's filling.
using TemplateValue = std::pair<std::string_view, double>;

/// `pattern` with its n-th `%s` replaced by the text of the value named by the n-th blank-separated
/// word of `order`. Throws `std::logic_error` when the counts differ or a name is missing: the patterns
/// and orders are the library's own.
KaAnsiString fillTemplate(const char* pattern, std::string_view order,
                          std::initializer_list<TemplateValue> values);

} // namespace ACIS
