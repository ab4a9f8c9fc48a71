// Tests register the templates they need the way the program does at start-up, but the
// registry lives for the whole process: what one test registered (a popup, a shop screen,
// a code-built hero) would change what the next one opens or builds. Each test suite and
// each test therefore ends with the registry as it found it, as if it had run alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"

namespace {

using TemplateRegistryCopy = std::map<std::string, engine::Template>;

TemplateRegistryCopy CopyTemplateRegistry() {
  TemplateRegistryCopy copy;
  for (const std::string& path : engine::Resources::Paths())
    if (const engine::Template* t = engine::Resources::Load(path)) copy.emplace(path, *t);
  return copy;
}

void RestoreTemplateRegistry(const TemplateRegistryCopy& before) {
  for (const std::string& path : engine::Resources::Paths()) engine::Resources::Unregister(path);
  for (const auto& [path, kept] : before) engine::Resources::Register(path, kept.build);
}

class TemplateRegistryRestorer : public ::testing::EmptyTestEventListener {
 public:
  void OnTestSuiteStart(const ::testing::TestSuite&) override {
    saved_.push_back(CopyTemplateRegistry());
  }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { Restore(); }
  void OnTestStart(const ::testing::TestInfo&) override {
    saved_.push_back(CopyTemplateRegistry());
  }
  void OnTestEnd(const ::testing::TestInfo&) override { Restore(); }

 private:
  void Restore() {
    if (saved_.empty()) return;
    RestoreTemplateRegistry(saved_.back());
    saved_.pop_back();
  }
  std::vector<TemplateRegistryCopy> saved_;
};

// Before main runs the tests; the listener list owns it.
const bool kTemplateRegistryRestorerAdded = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TemplateRegistryRestorer);
  return true;
}();

}  // namespace
