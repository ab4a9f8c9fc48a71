#pragma once
#include <string_view>

/// Identifiers of the notices posted on the event bus. The numbering is stable:
/// values are stored and compared as integers.
enum class EventID {
  None,
  BestScoreChanged,
  ChangeSkip,
  StaminaChanged,
  GoldChanged,
  SoulChanged,
  ChangeCoinVip,
  ChangeEXP,
  BuyMoneySuccess,
  BuyPackageSuccess,
  BuySuccessRemoveAds,
  BuyStartedPackageSuccess,
  SpendMoney,
  ComboAttackHit,
  LevelUp,
  UpdateNotiEvent,
  UpdateQuestProcess,
  UpdateAchievementProcess,
  PlayerAttackNormalEnemy,
  ChangeHP,
  ComboHit,
  FireArrowBoosterChanged,
  ShieldBoosterChanged,
  HealingBoosterChanged,
  SpinTicketChanged,
  ChangeLanguage,
  HaveNewSkillPoints,
  GemChanged,
  ThreeArrowBoosterChanged,
  UpdateSafeArea,
  KillEnemy,
  UpdateMainGroup,
  HeroAtacked,
  UpdateRound,
  UpdateArrowNumber,
  UpdateEnemyHP,
  UpdateMainGameElement,
  InitHeroHP,
  UpdateHeroHP,
  HeroDie,
  OutOfArrowNumber,
  InitHeroAvatarHP,
  InitEnemyHP,
  ProcessHealingHero,
  PersonDie,
  UpdateMission,
  BackToMain,
  ChangeTABShop,
  Count
};

/// The identifier's name, for logs ("GoldChanged"); "?" for a value outside the list.
std::string_view EventIDName(EventID id);
