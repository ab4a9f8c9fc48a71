/*
 * Renames a hero's record; an empty stored name always counts as changed.
 */
#include "profile/DataPlayer.hpp"

void DataPlayer::SetName(const std::string& name) {
  if (!namePlayer.empty() && namePlayer == name) return;
  namePlayer = name;
  if (onNameChange) onNameChange(name);
}
