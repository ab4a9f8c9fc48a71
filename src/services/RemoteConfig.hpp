#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

/// How a fetch request ended.
enum class FetchOutcome { Canceled, Faulted, Completed };
/// The service's view of its last fetch.
enum class LastFetchStatus { Success, Failure, Pending, Other };
enum class FetchFailureReason { None, Throttled, Error, Other };

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::Other;
  FetchFailureReason reason = FetchFailureReason::None;
  std::string fetchTime;     // when the last successful fetch ended (local time text)
  std::string throttledEnd;  // when a throttle ends (local time text)
};

/// A remote configuration service: defaults, fetch, activate, read text by key. Start and
/// Fetch may call back on any thread; the other calls are safe from any thread.
class IRemoteConfigProvider {
 public:
  virtual ~IRemoteConfigProvider() = default;
  /// Checks the service can run; `done(ok, status)`.
  virtual void Start(std::function<void(bool ok, const std::string& status)> done) = 0;
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  /// Asks for fresh values (no cached ones); `done` hears how the request ended.
  virtual void Fetch(std::function<void(FetchOutcome)> done) = 0;
  /// Makes the last fetched values the ones GetString reads.
  virtual void Activate() = 0;
  /// The active value, else the default, else empty.
  virtual std::string GetString(const std::string& key) = 0;
  virtual FetchInfo Info() = 0;
};

/// The desktop service: one JSON object of key → value fetched over HTTP(S) on the network
/// worker from a configured address. Without an address it never sends a request. Held by
/// shared_ptr: a fetch in flight keeps it alive.
class HttpRemoteConfig final : public IRemoteConfigProvider,
                               public std::enable_shared_from_this<HttpRemoteConfig> {
 public:
  /// `validate(key, value)` may reject a fetched value (returns why, or empty to keep it).
  HttpRemoteConfig(
      std::string url, double timeoutSeconds,
      std::function<std::string(const std::string&, const std::string&)> validate = {});
  void Start(std::function<void(bool, const std::string&)> done) override;
  void SetDefaults(const std::map<std::string, std::string>& defaults) override;
  void Fetch(std::function<void(FetchOutcome)> done) override;
  void Activate() override;
  std::string GetString(const std::string& key) override;
  FetchInfo Info() override;

  static constexpr size_t kMaxBody = 64 * 1024;
  /// Reads a fetched body into values; returns why it cannot, or empty.
  static std::string ParseRecord(const std::string& body, std::map<std::string, std::string>& out);

 private:
  std::string url_;
  double timeout_;
  std::function<std::string(const std::string&, const std::string&)> validate_;
  std::mutex mutex_;
  std::map<std::string, std::string> defaults_, fetched_, active_;
  FetchInfo info_;
};
