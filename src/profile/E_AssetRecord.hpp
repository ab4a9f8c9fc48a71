#pragma once
#include <string>

#include "engine/core/Log.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"

/// A small record that keeps itself in the preference store as JSON under its own key
/// (`namePre`). T lists its stored fields with Fields(V&).
template <class T>
class E_AssetRecord {
 public:
  std::string namePre;

  /// Reads the stored text over the record's values (members the text lacks keep
  /// theirs); with nothing stored, writes the record as it is.
  void init() {
    if (HasText())
      readAndInsert();
    else
      writePre();
  }
  bool writePre() const {
    // Written into a kept buffer: saving a record allocates nothing once it has grown.
    thread_local std::string text;
    engine::ToJson(static_cast<const T&>(*this), text);
    return engine::PlayerPrefs::SetString(namePre, text);
  }
  /// Overlays the stored text. A text that cannot be read is kept under namePre +
  /// ".corrupt" and the record's current values are written in its place.
  void readAndInsert() {
    std::string text = engine::PlayerPrefs::GetString(namePre);
    std::string error;
    if (engine::FromJson(text, static_cast<T&>(*this), &error)) return;
    std::string backup = namePre + ".corrupt";
    for (int n = 2;
         engine::PlayerPrefs::HasKey(backup) && engine::PlayerPrefs::GetString(backup) != text; ++n)
      backup = namePre + ".corrupt" + std::to_string(n);
    if (!engine::PlayerPrefs::SetString(backup, text)) {
      engine::Debug::LogError(namePre + " could not be read (" + error +
                              ") nor copied aside; it is left as it is");
      return;
    }
    engine::Debug::LogError(namePre + " could not be read (" + error + "); kept it under " +
                            backup + " and started it afresh");
    writePre();
  }

 protected:
  bool HasText() const {
    return engine::PlayerPrefs::HasKey(namePre) && !engine::PlayerPrefs::GetString(namePre).empty();
  }
};
