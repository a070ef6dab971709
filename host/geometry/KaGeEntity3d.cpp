/*
 * Defines the entities' virtual destructor, which makes deletion through a base pointer work.
 */
#include "host/geometry/KaGeEntity3d.h"

KaGeEntity3d::~KaGeEntity3d() = default;
