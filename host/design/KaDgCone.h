#pragma once

/// The cone kinds of the design database, numbered as V7 cone elements number them (0 to 7).
struct KaDgCone {
    enum ConeType : unsigned {};
};
