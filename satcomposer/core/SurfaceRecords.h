#pragma once

// What the model core makes of the surface records, which are defined in a later folder.

class KaGePlane;

namespace ACIS {

class ENTITY;
class File;

/// A new plane surface record in `file` on the host plane's point and normal.
ENTITY* createPlaneRecord(File* file, const KaGePlane& plane);

} // namespace ACIS
