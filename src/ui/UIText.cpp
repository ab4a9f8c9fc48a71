#include "ui/UIText.hpp"

std::string UITextOrEmpty(const std::string& /*key*/) {
  return {};
}

std::string UIText(const std::string& key) {
  std::string s = UITextOrEmpty(key);
  return s.empty() ? key : s;
}
