/*
 * Gives each catalogue key a compile-time name, so that a misspelt constant fails to compile where
 * a misspelt string would fail only at lookup. The values are plain character pointers: == on them
 * compares addresses, so compare the text through std::string or std::string_view. A value has to
 * match its catalogue entry exactly, while a constant can be renamed without touching content.
 */
#pragma once
// The keys of the asset catalogue, in catalogue order. Each key is the constant's name except for
// the first five enemy configurations, the boss's jump-attack warning and the stamina indicator.

namespace CodeBase {

class AddressableConstants {
public:
    static constexpr const char* Hero = "Hero";
    static constexpr const char* Level = "Level";
    static constexpr const char* AudioSource = "AudioSource";
    static constexpr const char* HeroStrafeZone = "HeroStrafeZone";
    static constexpr const char* HeroAttackZone = "HeroAttackZone";
    static constexpr const char* Slash_v1 = "Slash_v1";
    static constexpr const char* Slash_v2 = "Slash_v2";
    // The number carries over but the prefix does not: Skeleton_v1_config looks up
    // "Enemy_1_config". The sixth configuration below keeps its Skeleton prefix in the key as
    // well, so a key can't be built from the number by one pattern.
    static constexpr const char* Skeleton_v1_config = "Enemy_1_config";
    static constexpr const char* Skeleton_v2_config = "Enemy_2_config";
    static constexpr const char* Skeleton_v3_config = "Enemy_3_config";
    static constexpr const char* Skeleton_v4_config = "Enemy_4_config";
    static constexpr const char* Skeleton_v5_config = "Enemy_5_config";
    static constexpr const char* Skeleton_v6_config = "Skeleton_v6_config";
    static constexpr const char* DisembarkEffect = "DisembarkEffect";
    static constexpr const char* EnemySpawnEffect = "EnemySpawnEffect";
    static constexpr const char* EnemyAttackRangeEffect = "EnemyAttackRangeEffect";
    // The key says Enemy and Notification where the constant says SkeletonKing; the next constant,
    // for the jump itself, matches its key.
    static constexpr const char* SkeletonKingJumpAttackEffect = "EnemyJumpAttackNotificationEffect";
    static constexpr const char* SkeletonKingJumpEffect = "SkeletonKingJumpEffect";
    static constexpr const char* EnemyMeleeAttackNotificationEffect =
        "EnemyMeleeAttackNotificationEffect";
    static constexpr const char* EnemyLeapAttackNotificationEffect =
        "EnemyLeapAttackNotificationEffect";
    static constexpr const char* StartWindow = "StartWindow";
    static constexpr const char* HUDWindow = "HUDWindow";
    static constexpr const char* VictoryWindow = "VictoryWindow";
    static constexpr const char* DefeatWindow = "DefeatWindow";
    static constexpr const char* HeroHealthSlot = "HeroHealthSlot";
    static constexpr const char* WaveElement = "WaveElement";
    static constexpr const char* StaminaElement = "Stamina";
    static constexpr const char* HeroBehaviorTree = "HeroBehaviorTree";
    // This constant and AudioSettings below share their names with asset classes. Inside this
    // class the bare name means the string, so the type needs its CodeBase:: qualifier here.
    static constexpr const char* EnemyWaveCyclesSettings = "EnemyWaveCyclesSettings";
    static constexpr const char* AudioSettings = "AudioSettings";
    static constexpr const char* DamageVisualizationMaterial = "DamageVisualizationMaterial";
};

}  // namespace CodeBase
