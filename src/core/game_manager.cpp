/*
 * Keeps the player's progress, settings, boosters, coins and free spins in the settings store, and
 * hands out level maps from the content. Nearly every getter reads the store afresh and every
 * setter writes it at once, so little state lives here: the coin balance last seen, the mode list,
 * the archive flag and the free spin counter. `Awake` makes that counter and publishes the
 * instance; `Start` then reads the content. Coin payments also raise an event on the bus.
 */
#include "core/game_manager.h"

#include "core/event_manager.h"
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "engine/world.h"
#include "platform/content.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <limits>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr const char* FREE_SPIN_KEY = "FreeSpin";
constexpr const char* LEVEL_MODE_TEXT = "texts/LevelMode.txt";

// Numbered entries share one flat key space: `Key("LevelStar", 12)` gives "LevelStar12".
std::string Key(std::string_view name, int number) {
    return std::string(name) + std::to_string(number);
}

// A wallet or a stock of boosters after a payment in or out: it fills up to the largest whole number and no
// further, and never goes below nothing.
int Stock(long long amount) {
    // The sum arrives as a long long, so it can pass the int range before it is cut: 2147483000 +
    // 1000 gives 2147483647, and 30 - 50 gives 0.
    return int(std::clamp<long long>(amount, 0, std::numeric_limits<int>::max()));
}

} // namespace

engine::Handle<GameManager> GameManager::m_sInstnace;

// Store and content are held by plain pointer, so both must outlive the manager.
GameManager::GameManager(platform::SettingsStore& store, const platform::Content& content)
    : Component(engine::Tick::Update), m_Store(&store), m_Content(&content), m_strsGameMode(MODE_LIST_SIZE) {}

void GameManager::Awake() {
    m_FreeSpinCounter.emplace(Store(), GetWorld(), FREE_SPIN_PERIOD, 1, 1, FREE_SPIN_KEY, "");
    m_FreeSpinCounter->Load();
    IsStressTest = false;
    GetWorld().KeepAcrossLoads(Object());
    m_sInstnace = HandleOf(this);
    // The handle is static and would otherwise carry over into the next world.
    GetWorld().AtEnd([] { m_sInstnace = {}; });
    enterProgMap = false;
}

void GameManager::Start() {
    if (const auto modes = m_Content->ReadText(LEVEL_MODE_TEXT)) {
        m_strsGameMode.clear();
        std::size_t from = 0;
        // Each newline closes an entry and the rest is added after the loop, so "a\nb" gives two
        // entries and "a\nb\n" three, the last one empty.
        for (std::size_t at; (at = modes->find('\n', from)) != std::string::npos; from = at + 1)
            m_strsGameMode.push_back(modes->substr(from, at - from));
        m_strsGameMode.push_back(modes->substr(from));
    }
    m_HasArchive = m_Content->HasLevels();
    if (!m_HasArchive) spdlog::error("Failed to load AssetBundle!");
}

void GameManager::Update(float /*deltaTime*/) {
    if (m_FreeSpinCounter) m_FreeSpinCounter->Update();
}

void GameManager::OnDestroy() {
    // Only the published manager withdraws the handle; another one being destroyed leaves it
    // alone.
    if (m_sInstnace.Get() == this) m_sInstnace = {};
}

std::optional<std::string> GameManager::GetMap(std::string_view name) const {
    if (!m_HasArchive) return std::nullopt;
    return m_Content->ReadMap(name);
}

bool GameManager::HasMap(std::string_view name) const {
    return m_HasArchive && m_Content->HasMap(name);
}

int GameManager::GetCurrentLevel() const {
    return Store().GetInt("CurrentLevel", 1);
}
void GameManager::SetCurrentLevel(int level) {
    Store().SetInt("CurrentLevel", level);
}
int GameManager::GetCurrentLevelEvent() const {
    return Store().GetInt("CurrentLevelEvent", 1);
}
void GameManager::SetCurrentLevelEvent(int level) {
    Store().SetInt("CurrentLevelEvent", level);
}

int GameManager::GetLevelResult(int level) const {
    return Store().GetInt(Key("LevelStar", level), 0);
}
void GameManager::SetLevelResult(int level, int result) {
    // A worse result never replaces a better one: with 3 stored, 2 is ignored. An equal one is
    // written again, so a first result of 0 still creates the entry.
    if (result >= GetLevelResult(level)) Store().SetInt(Key("LevelStar", level), result);
}
int GameManager::GetLevelScore(int level) const {
    return Store().GetInt(Key("LevelScore", level), 0);
}
void GameManager::SetLevelScore(int level, int score) {
    if (score > GetLevelScore(level)) Store().SetInt(Key("LevelScore", level), score);
}
int GameManager::GetLevelResultEvent(int level) const {
    return Store().GetInt(Key("LevelStarEvent", level), 0);
}
void GameManager::SetLevelResultEvent(int level, int result) {
    // The event levels have their own keys, so level 5 here ("LevelStarEvent5") leaves
    // "LevelStar5" untouched.
    if (result >= GetLevelResultEvent(level)) Store().SetInt(Key("LevelStarEvent", level), result);
}
int GameManager::GetLevelScoreEvent(int level) const {
    return Store().GetInt(Key("LevelScoreEvent", level), 0);
}
void GameManager::SetLevelScoreEvent(int level, int score) {
    if (score > GetLevelScoreEvent(level)) Store().SetInt(Key("LevelScoreEvent", level), score);
}
int GameManager::GetLevelTryCount(int level) const {
    return Store().GetInt(Key("Try", level), 0);
}
void GameManager::SetLevelTryCount(int level, int count) {
    Store().SetInt(Key("Try", level), count);
}
void GameManager::OnLevelPlay(int level) {
    SetLevelTryCount(level, GetLevelTryCount(level) + 1);
}
// The request is only left in the `Refrigerator`; no level is started here.
void GameManager::RequestPlaytest(int level, bool isEvent) {
    Refrigerator& fridge = Refrigerator::Instance();
    fridge.SetPlaytestEnabled(true);
    fridge.SetLevelToPlay(level);
    fridge.SetIsEvent(isEvent);
}

// The setters of this class write to this same store, so `writes` may call them to have their
// changes grouped.
bool GameManager::SaveTogether(const std::function<void()>& writes) {
    return Store().WriteTogether(writes);
}

int GameManager::GetSoundState() const {
    return Store().GetInt("Sound", 1);
}
void GameManager::SetSoundState(int value) {
    Store().SetInt("Sound", value);
}
int GameManager::GetMusicState() const {
    return Store().GetInt("Music", 1);
}
void GameManager::SetMusicState(int value) {
    Store().SetInt("Music", value);
}

int GameManager::GetBoostLeft(int id) const {
    return Store().GetInt(Key("Booster", id), 0);
}
void GameManager::UseBooster(int id) {
    // With none left nothing is written, and the caller is not told.
    if (const int left = GetBoostLeft(id); left > 0) Store().SetInt(Key("Booster", id), left - 1);
}
void GameManager::AddBoost(int id, int amount) {
    // Widening before the addition keeps a nearly full stock from overflowing; a negative amount
    // takes boosters away, down to 0.
    Store().SetInt(Key("Booster", id), Stock(static_cast<long long>(GetBoostLeft(id)) + amount));
}

int GameManager::GetCoin() {
    // A player with no stored balance is shown the starting coins, but they are not written until
    // the first `SetCoin`.
    m_Coin = Store().GetInt("Coin", GlobalConfig::START_COIN);
    return m_Coin;
}
void GameManager::SetCoin(int coin) {
    m_Coin = Stock(coin);
    Store().SetInt("Coin", m_Coin);
}
void GameManager::AddCoin(int amount) {
    // The balance is stored before the event is raised, because listeners run inside
    // `TriggerEvent` and may read the coins there.
    SetCoin(Stock(static_cast<long long>(GetCoin()) + amount));
    EventManager::TriggerEvent("CoinChanged");
}
void GameManager::UseCoin(int amount) {
    // A price above the balance is not refused, it empties the wallet, so whether the player can
    // pay must be checked before this call.
    SetCoin(Stock(static_cast<long long>(GetCoin()) - amount));
    EventManager::TriggerEvent("CoinChanged");
}
void GameManager::SaveCoin() {
    // Writes the balance last read or set through this object, without asking the store again.
    Store().SetInt("Coin", m_Coin);
}

int GameManager::GetFreeSpin() const {
    // The counter exists only from `Awake` on; until then the free spin methods answer 0 or empty
    // text and consuming does nothing.
    return m_FreeSpinCounter ? m_FreeSpinCounter->GetCurrentValue() : 0;
}
void GameManager::ConsumeFreeSpin() {
    if (m_FreeSpinCounter) m_FreeSpinCounter->Consume();
}
std::string GameManager::GetTimeToNextFreeSpin() const {
    return m_FreeSpinCounter ? m_FreeSpinCounter->GetTimeToNextAdd(3, "") : "";
}
double GameManager::GetTimeToNexFreeSpinDouble() const {
    return m_FreeSpinCounter ? m_FreeSpinCounter->GetTimeToNextAddDouble() : 0;
}
bool GameManager::GetAdsSpin() const {
    // Only a stored 1 means used, so a player with no entry has the spin available.
    return Store().GetInt(TimeRefillUnit::KEY_WATCH_SPIN, 0) != 1;
}
void GameManager::UseAdsSpin() {
    Store().SetInt(TimeRefillUnit::KEY_WATCH_SPIN, 1);
}
void GameManager::RestoreAdsSpin() {
    Store().SetInt(TimeRefillUnit::KEY_WATCH_SPIN, 0);
}

} // namespace wc
