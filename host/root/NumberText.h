#pragma once

#include "host/root/KaString.h"

/// `value` as `printf` writes it with the conversion `format` ('e', 'f' or 'g') in the C locale.
KaAnsiString kaDToStr(double value, char format, int precision);

/// The number at the start of `text`, as `strtod` reads decimal text in the C locale; 0 when there is
/// none.
double kaStrToD(std::string_view text);
