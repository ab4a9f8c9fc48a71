#pragma once
#include <string>

namespace engine {

/// What the machine says about itself, for issue reports and the debug overlay.
struct SystemInfo {
  std::string deviceModel;
  std::string graphicsDeviceName;
  std::string graphicsDeviceType;
  std::string graphicsDeviceVersion;
  int graphicsMemorySize = 0;  // MB; 0 when the system does not say
  int maxTextureSize = 0;
  std::string npotSupport;
  std::string operatingSystem;
  std::string processorType;
  int processorFrequency = 0;  // MHz
  int processorCount = 0;
  int systemMemorySize = 0;  // MB

  /// Reads it now (cheap; the processor and device names come from /proc and /sys).
  static SystemInfo Read();
};

}  // namespace engine
