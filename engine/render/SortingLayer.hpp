#pragma once
#include <string>
#include <vector>

namespace engine {

/// Named drawing layers, drawn in the order they are defined ("Default" first unless set).
/// A layer's id is its position in that order.
class SortingLayer {
 public:
  /// Sets the layer order, e.g. {"Background", "Default", "Characters", "Effects"}.
  static void Define(std::vector<std::string> names);
  /// Id of a layer; an unknown name is appended after the known ones.
  static int NameToID(const std::string& name);
  static std::string IDToName(int id);
  static const std::vector<std::string>& layers();
};

}  // namespace engine
