/*
 * Saves an object's parent and local pose and puts them back on request.
 */
#include "battle/ObjBase.hpp"

#include "engine/core/Transform.hpp"

void ObjBase::Save() {
  engine::Transform* t = transform();
  savedParent_ = t->parent();
  savedPosition_ = t->localPosition();
  savedRotation_ = t->localRotation();
  savedScale_ = t->localScale();
}

void ObjBase::onReset() {
  engine::Transform* t = transform();
  // The parent goes first, because the saved position, rotation and scale are relative to it.
  if (t->parent() != savedParent_) t->SetParent(savedParent_, false);
  t->SetLocalPosition(savedPosition_);
  t->SetLocalRotation(savedRotation_);
  t->SetLocalScale(savedScale_);
}
