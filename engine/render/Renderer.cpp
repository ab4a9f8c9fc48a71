#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/render/SortingLayer.hpp"

namespace engine {

namespace {
uint64_t g_created = 0;
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> r;
  return r;
}
}  // namespace

Renderer::Renderer() : creation_(++g_created) {}

void Renderer::SetSortingLayerName(const std::string& name) {
  sortingLayerID = SortingLayer::NameToID(name);
}
std::string Renderer::sortingLayerName() const {
  return SortingLayer::IDToName(sortingLayerID);
}

void Renderer::OnEnable() {
  Registry().push_back(this);
}
void Renderer::OnDisable() {
  std::erase(Registry(), this);
}

const std::vector<Renderer*>& Renderer::Active() {
  return Registry();
}

void Renderer::SortedForDrawing(std::vector<Renderer*>& out) {
  out.assign(Registry().begin(), Registry().end());
  std::sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID < b->sortingLayerID;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creation_ < b->creation_;
  });
}

}  // namespace engine
