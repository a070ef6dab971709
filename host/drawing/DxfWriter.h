#pragma once

#include "host/root/KaStreamBuf.h"

class KaDbDatabase;

/// Writes a drawing as ASCII DXF of release 12, which other programs open: the layers and linetypes,
/// every block other than the two spaces, and the entities of model space. Lines, arcs, polylines and
/// block references are written; solids have no form in this release and are left out. Errors of the
/// stream pass through. Reads the database on the caller's thread, while nothing changes it.
void kadbWriteDxf(const KaDbDatabase& database, KaStreamBuf& out, int precision);
