/*
 * Rectangle arithmetic done in place on the four sides.
 */
#include "vo/window/Geometry.h"

#include <utility>

void CvoRect::Offset(LONG dx, LONG dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

void CvoRect::Inflate(LONG dx, LONG dy) {
  left -= dx;
  right += dx;
  top -= dy;
  bottom += dy;
}

void CvoRect::Intersect(const RECT* other) {
  // A copy serves as the source, because the call writes its result into this rectangle.
  const RECT self = *this;
  IntersectRect(this, &self, other);
}

void CvoRect::Normalize() {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}
