// The item text ("Resources:Gold:500"): any text parses or is refused, and an item that
// parsed writes a text that parses back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profile/Item.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)Item::SplitParts(text);
  const auto item = Item::Parse(text);
  if (!item) return 0;
  const auto again = Item::Parse(item->ToString());
  if (!again || !(*again == *item)) std::abort();
  return 0;
}
