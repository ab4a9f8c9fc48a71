/*
 * Keeps the list of enabled renderers, sorts copies of it into drawing order, and builds the key
 * and box of a footprint. Enabling or disabling a renderer edits the list and raises a version;
 * changing its layer or order does not, so a holder of a sorted copy has to watch those itself.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/SortingLayer.hpp"

namespace engine {

namespace {
uint64_t g_created = 0;
// Starts at 1, so a holder whose remembered version is 0 sees a change at its first comparison.
uint64_t g_activeVersion = 1;
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> r;
  return r;
}
}  // namespace

void DrawFootprint::Add(float f) {
  // Mixes the bit pattern, so 0.0 and -0.0 give different keys although they compare equal.
  Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f)));
}

void DrawFootprint::Add(Color c) {
  Add(c.r);
  Add(c.g);
  Add(c.b);
  Add(c.a);
}

void DrawFootprint::Enclose(const Vector2* p, int n) {
  if (n <= 0) {
    bounds = {};
    return;
  }
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  // Points from x 2.3 to 5.1 give left 1 and width 6, covering 1 to 7.
  bounds = {std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) - std::floor(x0) + 2,
            std::ceil(y1) - std::floor(y0) + 2};
}

Renderer::Renderer() : creation_(++g_created) {}

void Renderer::SetSortingLayerName(const std::string& name) {
  sortingLayerID = SortingLayer::NameToID(name);
}
std::string Renderer::sortingLayerName() const {
  return SortingLayer::IDToName(sortingLayerID);
}

void Renderer::OnEnable() {
  Registry().push_back(this);
  ++g_activeVersion;
}
void Renderer::OnDisable() {
  std::erase(Registry(), this);
  ++g_activeVersion;
}

uint64_t Renderer::activeVersion() {
  return g_activeVersion;
}

const std::vector<Renderer*>& Renderer::Active() {
  return Registry();
}

void Renderer::SortedForDrawing(std::vector<Renderer*>& out) {
  // Room to spare: assigning more than fits would allocate exactly enough, every time one
  // more renderer comes.
  if (out.capacity() < Registry().size()) out.reserve(Registry().size() * 2);
  out.assign(Registry().begin(), Registry().end());
  std::sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID < b->sortingLayerID;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Creation numbers are unique, so ties cannot occur and the unstable sort still gives one
    // fixed order.
    return a->creation_ < b->creation_;
  });
}

}  // namespace engine
