/*
 * Feeds the label's layout with runs parsed from tagged text.
 */
#include "engine/ui/RichLabel.hpp"

namespace engine {

void RichLabel::BuildRuns(std::vector<RichRun>& out) const {
  RichText::Parse(text, out);
}

}  // namespace engine
