// A program outside the project, built against the installed package.
#include "host/geometry/KaGePoint3d.h"

int main()
{
    const KaGePoint3d origin(0, 0, 0);
    const KaGePoint3d corner(3, 4, 12);
    return origin.distanceTo(corner) == 13 ? 0 : 1;
}
