#pragma once
#include <functional>
#include <string>

namespace engine {

/// Opens an address in the system's browser or store app. Returns false (and logs) when the
/// system refused. Headless runs and tests only record the address.
bool OpenURL(const std::string& url);

/// Replaces what OpenURL does (tests record the address); an empty function restores it.
void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

}  // namespace engine
