#include "engine/ui/RichLabel.hpp"

namespace engine {

void RichLabel::BuildRuns(std::vector<RichRun>& out) const {
  out = RichText::Parse(text);
}

}  // namespace engine
