#pragma once

class KaGeNurbSurface;

namespace ACIS {

class BS3_Surface;
class File;
class Spline;

/// A spline record in `file`, not reversed, over an exact subtype whose stored surface is a copy of
/// `surface` with its closure forms and poles; the subtype's ranges are built from 1 and 0. A given
/// `block` receives the stored surface, which the subtype owns. The record belongs to `file`.
Spline* makeExactSplineRecord(File* file, const KaGeNurbSurface& surface,
                              const BS3_Surface** block = nullptr);

} // namespace ACIS
