#pragma once

#include "host/root/KaString.h"

class KaDbHostAppServices;

/// Loads the base binary scheme unless a scheme is loaded: 1 when this call loaded it, else 0. Usable
/// while the module is initialized; the errors of loading pass through. Each entry point throws
/// `KaError` "Hv was not initialized by kaHvInitialize" when the module's services are not published.
/// Call `kaHvInitialize` from one thread: its check and its load are two steps.
int kaHvInitialize(KaDbHostAppServices* services);
/// The result of the schema services' `registerSchema`.
bool karxRegisterSchema(const KaString& name);
/// Compiles the document into the binary scheme file beside it.
void karxConvertSchema(const KaString& name);
