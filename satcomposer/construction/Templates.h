#pragma once

// The SAT texts from which the primitives are made. They are the design of those bodies: topology,
// record order, senses and geometry kinds are theirs, and only the numbers at `%s` come from the
// arguments. Line feeds only, plain ASCII, no `%` but the placeholders.
namespace ACIS::templates {

extern const char kBox[];
extern const char kWedge[];
extern const char kSphere[];
extern const char kFrustum[];
/// The frustum closed at an apex point instead of a top face.
extern const char kApex[];
extern const char kAppleTorus[];
extern const char kLemonTorus[];
extern const char kVortexTorus[];
extern const char kDoughnutTorus[];

} // namespace ACIS::templates
