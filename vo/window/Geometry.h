// Point, size and rectangle values with the platform's POINT, SIZE and RECT
// as their base and layout: a pointer to one is a pointer to the other.
#pragma once

#include <windows.h>

#include <cstddef>

class CvoPoint : public POINT {
public:
  CvoPoint() : POINT{0, 0} {}
  CvoPoint(LONG first, LONG second) : POINT{first, second} {}

  void Offset(LONG dx, LONG dy) {
    x += dx;
    y += dy;
  }
};

class CvoSize : public SIZE {
public:
  CvoSize() : SIZE{0, 0} {}
  CvoSize(LONG first, LONG second) : SIZE{first, second} {}
};

class CvoRect : public RECT {
public:
  CvoRect() : RECT{0, 0, 0, 0} {}
  CvoRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  explicit CvoRect(const RECT& rect) : RECT(rect) {}

  // Never negative, also for a reversed rectangle.
  LONG Width() const { return right >= left ? right - left : left - right; }
  LONG Height() const { return bottom >= top ? bottom - top : top - bottom; }
  CvoSize Size() const { return CvoSize(Width(), Height()); }
  CvoPoint BottomLeft() const { return CvoPoint(left, bottom); }

  void Offset(LONG dx, LONG dy);
  // Negative values shrink the rectangle.
  void Inflate(LONG dx, LONG dy);
  // IntersectRect of this and `other` into this: (0, 0, 0, 0) when they do
  // not overlap.
  void Intersect(const RECT* other);
  // Swaps reversed sides.
  void Normalize();
};

static_assert(sizeof(CvoPoint) == sizeof(POINT) && offsetof(CvoPoint, x) == offsetof(POINT, x) &&
                  offsetof(CvoPoint, y) == offsetof(POINT, y),
              "CvoPoint has the layout of POINT");
static_assert(sizeof(CvoSize) == sizeof(SIZE) && offsetof(CvoSize, cx) == offsetof(SIZE, cx) &&
                  offsetof(CvoSize, cy) == offsetof(SIZE, cy),
              "CvoSize has the layout of SIZE");
static_assert(sizeof(CvoRect) == sizeof(RECT) && offsetof(CvoRect, left) == offsetof(RECT, left) &&
                  offsetof(CvoRect, top) == offsetof(RECT, top) &&
                  offsetof(CvoRect, right) == offsetof(RECT, right) &&
                  offsetof(CvoRect, bottom) == offsetof(RECT, bottom),
              "CvoRect has the layout of RECT");
