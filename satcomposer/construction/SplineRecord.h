#pragma once

class KaGeNurbSurface;

namespace ACIS {

class File;
class Spline;

/// A spline record in `file`, not reversed, over an exact subtype whose stored surface is a copy of
/// `surface` with its closure forms and poles; the subtype's ranges are built from 1 and 0.
Spline* makeExactSplineRecord(File* file, const KaGeNurbSurface& surface);

} // namespace ACIS
