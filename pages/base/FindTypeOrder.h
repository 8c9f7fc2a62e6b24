// The five reference finds in their data order: the order of the per-axis
// phase attributes (194 + type), of the tree images (type + 1) and of the
// pages that edit one find each.
#pragma once

enum FindTypeOrder : long {
  FIND_TYPE_HOME = 0,
  FIND_TYPE_INDEX = 1,
  FIND_TYPE_FORWARD_LIMIT = 2,
  FIND_TYPE_REVERSE_LIMIT = 3,
  FIND_TYPE_CENTER = 4,
};

constexpr int FIND_TYPE_COUNT = 5;
