#pragma once

#include "host/root/KaTimeStamp.h"

#include <string>
#include <string_view>

class TiXmlElement;

namespace KaHv {

/// A double as "%g" prints it in the C locale: six significant digits.
std::string doubleText(double value);
/// The number at the start of `text`; 0 when there is none.
double parseDouble(std::string_view text);
/// The base-10 integer that `text` begins with, after blanks and a sign of either kind, as a long integer
/// is read: 0 when there is none, the nearer end of the range beyond it.
long long parseInteger(std::string_view text);

/// As "%4d-%2d-%2dT%2d:%2d:%g" of the calendar fields, the seconds with their fraction.
std::string dateText(const KaTimeStamp& stamp);
/// Reads what `dateText` wrote; false when `text` is no such date.
bool parseDate(std::string_view text, KaTimeStamp& stamp);

} // namespace KaHv

/// The next element after `element` in document order; null at the end of the document.
TiXmlElement* advanceInDocumentOrder(TiXmlElement* element);
