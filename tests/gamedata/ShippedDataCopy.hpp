#pragma once
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

/// The shipped data tables, in the source tree.
inline const std::filesystem::path kShippedData =
    std::filesystem::path(STAIRSHOT_SOURCE_DIR) / "assets" / "data";

/// A copy of the shipped data in a fresh temporary folder per test, to break one file at a
/// time.
class ShippedDataCopy : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("stairshot_data_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
            "_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            // Other checkouts on the machine run the same tests at the same time.
            std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(kShippedData, dir_, std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << text;
  }
  std::filesystem::path dir_;
};
