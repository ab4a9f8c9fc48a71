#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/Analytics.hpp"

/// The desktop analytics: one JSON line per event appended to a file, and, when an endpoint
/// is set, the same lines POSTed as a JSON array in batches from the network worker.
class AnalyticsFileProvider final : public IAnalyticsProvider {
 public:
  AnalyticsFileProvider(std::filesystem::path file, std::string endpoint = {});
  void LogEvent(const AnalyticsEvent& event) override;
  void Tick(double realSeconds) override;
  void Flush() override;

  static constexpr size_t kBatchSize = 20;
  static constexpr double kBatchSeconds = 30;

  const std::filesystem::path& path() const { return path_; }
  size_t waiting() const { return batch_.size(); }

 private:
  void Send();
  std::filesystem::path path_;
  std::string endpoint_;
  std::ofstream out_;
  bool opened_ = false;
  bool failed_ = false;  // reported once, then events only go to the endpoint
  std::vector<std::string> batch_;
  double sinceFirst_ = 0;
};
