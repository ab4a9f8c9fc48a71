/*
 * Zeroes the local position in LateUpdate, after the frame's ordinary updates.
 */
#include "battle/FixPos.hpp"

#include "engine/core/Transform.hpp"

void FixPos::LateUpdate() {
  transform()->SetLocalPosition({0, 0, 0});
}
