/*
 * Turns an event identifier into its name through a table indexed by the enum's value.
 */
#include "foundation/EventID.hpp"

#include <array>

namespace {
// Names stand in enum order, so a new identifier needs its name at the same position. The size
// comes from Count: one name too many fails to compile, while one too few leaves an empty name at
// the end.
constexpr std::array<std::string_view, static_cast<size_t>(EventID::Count)> kNames = {
    "None", "BestScoreChanged", "ChangeSkip", "StaminaChanged", "GoldChanged", "SoulChanged",
    "ChangeCoinVip", "ChangeEXP", "BuyMoneySuccess", "BuyPackageSuccess", "BuySuccessRemoveAds",
    "BuyStartedPackageSuccess", "SpendMoney", "ComboAttackHit", "LevelUp", "UpdateNotiEvent",
    "UpdateQuestProcess", "UpdateAchievementProcess", "PlayerAttackNormalEnemy", "ChangeHP",
    "ComboHit", "FireArrowBoosterChanged", "ShieldBoosterChanged", "HealingBoosterChanged",
    "SpinTicketChanged", "ChangeLanguage", "HaveNewSkillPoints", "GemChanged",
    "ThreeArrowBoosterChanged", "UpdateSafeArea", "KillEnemy", "UpdateMainGroup", "HeroAtacked",
    "UpdateRound", "UpdateArrowNumber", "UpdateEnemyHP", "UpdateMainGameElement", "InitHeroHP",
    "UpdateHeroHP", "HeroDie", "OutOfArrowNumber", "InitHeroAvatarHP", "InitEnemyHP",
    "ProcessHealingHero", "PersonDie", "UpdateMission", "BackToMain", "ChangeTABShop"};
}  // namespace

std::string_view EventIDName(EventID id) {
  auto i = static_cast<size_t>(id);
  // A negative value turns into a huge size_t, so this single test covers both ends.
  return i < kNames.size() ? kNames[i] : "?";
}
