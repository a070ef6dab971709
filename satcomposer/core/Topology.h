#pragma once

// The topology records, for the files that walk them all.
#include "satcomposer/core/Body.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/Edge.h"
#include "satcomposer/core/Face.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Vertex.h"
