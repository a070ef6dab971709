/*
 * Defines the error hook, set to a handler that throws.
 */
#include "host/geometry/KaGeTol.h"

void (*KaGeContext::gErrorFunc)(KaResult) = [](KaResult code) { throw KaError(code); };
