#pragma once
#include <filesystem>
#include <string>

namespace app {

/// Where F12 screenshots go: $XDG_PICTURES_DIR, else the folder named in
/// user-dirs.dirs, else ~/Pictures.
std::filesystem::path PicturesDir();

/// The pictures folder named by the text of a user-dirs.dirs file, or empty when it names
/// none (or only the home folder itself, which means "disabled").
std::filesystem::path PicturesDirFromUserDirs(const std::string& text,
                                              const std::filesystem::path& home);

/// The next free name in `dir`: one past the highest stairshot-NNNN.png there, so a
/// deleted shot never has its number reused by a newer one.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

}  // namespace app
