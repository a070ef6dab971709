/*
 * Converts a rotation matrix to a quaternion and applies a quaternion to a vector, both in the
 * convention that turns the frame, which sets the order of every difference and cross product
 * here.
 */
#include "host/geometry/KaGeQuaternion.h"

KaGeQuaternion& KaGeQuaternion::set(const KaGeMatrix3d& m)
{
    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0) {
        // For a rotation the trace is 4w² - 1. A quarter turn about z has trace 1, so w = 0.707, d
        // = 2.828 and z = (-1 - 1) / d = -0.707.
        const double scalar = std::sqrt(trace + 1) / 2;
        const double d = 4 * scalar;
        return *this = {scalar, (m(1, 2) - m(2, 1)) / d, (m(2, 0) - m(0, 2)) / d, (m(0, 1) - m(1, 0)) / d};
    }

    // Near a half turn the scalar part is too small to divide by; use the largest component instead.
    int i = m(1, 1) > m(0, 0) ? 1 : 0;
    if (m(2, 2) > m(i, i))
        i = 2;
    // Cyclic order keeps the sign of the scalar part right. A half turn about z has diagonal (-1,
    // -1, 1): i = 2, root = 2, and the result is (0, 0, 0, 1).
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const double root = std::sqrt(m(i, i) - (m(j, j) + m(k, k)) + 1);
    const double s = root != 0 ? 0.5 / root : 0;
    KaGeVector3d q;
    q[i] = root / 2;
    q[j] = (m(i, j) + m(j, i)) * s;
    q[k] = (m(i, k) + m(k, i)) * s;
    return *this = {(m(j, k) - m(k, j)) * s, q.x, q.y, q.z};
}

KaGeVector3d KaGeQuaternion::rotate(const KaGeVector3d& v) const
{
    const KaGeVector3d axis(x, y, z);
    // Dividing by the squared norm lets a quaternion of any non-zero length rotate without
    // scaling; an all-zero one leaves the vector alone.
    const double norm = w * w + axis.lengthSqrd();
    if (norm == 0)
        return v;
    const KaGeVector3d t = v.crossProduct(axis) * (2 / norm);
    return v + t * w + t.crossProduct(axis);
}
