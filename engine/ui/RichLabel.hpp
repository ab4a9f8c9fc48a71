#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Label.hpp"

namespace engine {

class Sprite;

/// A label that reads rich-text tags (colours, sizes, bold, inline icons from `icons`).
class RichLabel final : public Label {
 public:
  std::vector<std::shared_ptr<Sprite>> icons;

 protected:
  void BuildRuns(std::vector<RichRun>& out) const override;
  const std::vector<std::shared_ptr<Sprite>>& iconList() const override { return icons; }
  bool readsTags() const override { return true; }
};

}  // namespace engine
