/*
 * Climbs from the component's own object to the root, so one enabled non-interactable group
 * overrides any groups below it.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

bool CanvasGroup::InteractableAt(const Component* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        g && g->enabled() && !g->interactable)
      return false;
  return true;
}

}  // namespace engine
