#pragma once
#include <memory>

#include "engine/core/Application.hpp"

namespace app {

/// Keeps the outside services running for one run of the game; stopping them (network
/// worker, log file, analytics) happens when it goes away.
class ServicesScope {
 public:
  ServicesScope() = default;
  ~ServicesScope();
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;
};

/// Reads the service settings and starts logging to file, analytics, the ad provider, the
/// remote configuration and, in test mode, the frame overlay; wires the menus to them.
std::unique_ptr<ServicesScope> StartServices(const engine::AppOptions& options);

/// The battle's analytics and rewarded videos go to the services (ConfigureBattle calls it).
void WireBattleToServices();

}  // namespace app
