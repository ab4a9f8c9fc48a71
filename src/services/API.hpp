#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "services/RemoteConfig.hpp"

/// The remote record: the newest version of the app.
struct ApiInfor {
  std::string version;  // major.minor.patch
  std::string gameName;

  std::string ToJson() const;
  /// Reads the record; false (and `why`) when the text is not one.
  static bool FromJson(const std::string& text, ApiInfor& out, std::string& why);
  /// Three decimal numbers separated by dots.
  static bool IsValidVersion(const std::string& version);
};

namespace APIExtention {
/// The text with every carriage return removed (an absent text reads as empty).
std::string CorrectString(const std::string* text);
}  // namespace APIExtention

/// Remote configuration: starts the service, sets the defaults, fetches, reads the record
/// and asks the player to update when the store has a newer version. Service answers may
/// come on a worker thread; they only set flags, which the main thread polls each frame.
class API final : public SingletonMonoDontDestroy<API> {
 public:
  static constexpr const char* kTypeName = "API";

  std::string Prefix;
  bool IsEnableDebug = false;
  bool IsUseRemoteData = true;
  bool IsInitAdsAffterFetched = true;
  ApiInfor AndroidApiInfor;
  ApiInfor apiInfor;  // the record read after the fetch

  bool IsServiceInitCompleted() const { return flags_->serviceInitCompleted; }
  bool IsServiceSuccessfullyInitialized() const { return flags_->serviceOk; }
  bool IsFetchCompleted() const { return flags_->fetchCompleted; }
  bool IsApiInited() const { return IsApiInited_; }

  static inline std::function<void()> OnServiceInited;
  static inline std::function<void()> OnFetchCompleted;
  static inline std::function<void()> OnApiInforInited;
  static inline std::function<void(std::map<std::string, std::string>&)> OnSetDefault;

  /// The service behind it; set before Start (the desktop one is built from the settings).
  void SetProvider(std::shared_ptr<IRemoteConfigProvider> provider) {
    provider_ = std::move(provider);
  }
  /// This app's version; the platform's by default.
  std::string appVersion;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The remote configuration key.
  std::string Key() const { return Prefix + "apiInfor" + "_android"; }
  void InitAPI();
  void InitAPIComplete();
  /// Whether an app at `appVersion` should update to `remoteVersion`.
  static bool ShouldUpdate(const std::string& appVersion, const std::string& remoteVersion);

  bool IsAndroid() const { return true; }
  bool IsIOS() const { return false; }
  bool updatePromptShown() const { return updatePromptShown_; }

 private:
  // Shared with the service's callbacks, which may outlive this component.
  struct Flags {
    std::atomic<bool> serviceInitCompleted{false};
    std::atomic<bool> serviceOk{false};
    std::atomic<bool> fetchCompleted{false};
  };
  void Debug(const std::string& line) const;
  std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
  std::shared_ptr<IRemoteConfigProvider> provider_;
  static inline engine::Ref<API> first_;
  bool IsApiInited_ = false;
  bool updatePromptShown_ = false;
};
