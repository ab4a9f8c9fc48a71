#pragma once
#include <memory>
#include <string>
#include <vector>

#include "profile/DataPlayer.hpp"

/// A hero slot: the player owns that hero. The slot's progress record (`dataPlayer`) is
/// saved under a key of its own, not inside this record.
struct DataCreatePlayerInfo {
  int indexCreate = 0;  // equals the slot's position in the slot list
  int idPlayer = 0;     // hero id
  int _lvPlayer = 0;
  std::string namePlayer;
  int _evolutionLevel = 0;
  int _gloryLevel = 0;
  float _expPlayer = 0;
  int _lvWeapon = 0;
  int _lvArmor = 0;
  int _lvRing = 0;
  int _lvVong = 0;
  std::vector<bool> MainMenuButtonsIsNew;
  std::vector<int> _idAccessory{-1, -1};  // the two accessory slots, -1 when empty
  std::vector<int> _idAccessoryNew;
  int activeSkinId = 0;
  bool isActiveSkin = false;

  /// Not stored here; loaded and saved under "dataPlayerObscured" + indexCreate.
  std::shared_ptr<DataPlayer> dataPlayer;

  DataCreatePlayerInfo() = default;
  DataCreatePlayerInfo(int slotId, int heroId, std::string heroName)
      : indexCreate(slotId), idPlayer(heroId), namePlayer(std::move(heroName)) {}

  int LvPlayer() const { return _lvPlayer; }
  void SetLvPlayer(int lv) { _lvPlayer = lv; }
  const std::string& Name() const { return namePlayer; }
  int EvolutionLevel() const { return _evolutionLevel; }
  void SetEvolutionLevel(int lv) { _evolutionLevel = lv; }
  int GloryLevel() const { return _gloryLevel; }
  void SetGloryLevel(int lv) { _gloryLevel = lv; }
  float ExpPlayer() const { return _expPlayer; }

  template <class V>
  void Fields(V& v) {
    v("indexCreate", indexCreate);
    v("idPlayer", idPlayer);
    v("_lvPlayer", _lvPlayer);
    v("namePlayer", namePlayer);
    v("_evolutionLevel", _evolutionLevel);
    v("_gloryLevel", _gloryLevel);
    v("_expPlayer", _expPlayer);
    v("_lvWeapon", _lvWeapon);
    v("_lvArmor", _lvArmor);
    v("_lvRing", _lvRing);
    v("_lvVong", _lvVong);
    v("MainMenuButtonsIsNew", MainMenuButtonsIsNew);
    v("_idAccessory", _idAccessory);
    v("_idAccessoryNew", _idAccessoryNew);
    v("activeSkinId", activeSkinId);
    v("isActiveSkin", isActiveSkin);
  }
};
