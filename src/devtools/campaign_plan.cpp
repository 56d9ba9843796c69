#include "devtools/campaign_plan.h"

#include "core/global_config.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wc {

namespace {

using F = Feature;

// One world of the main map: its theme, its own feature, the board families it keeps to, the colour it leaves out
// (of B O P G R Y) and the modes of its fifteen levels (O order, C cookie, I fish, B fairies, K chickens).
struct World {
    std::string_view name;
    Feature featured;
    BoardFamily family;
    BoardFamily otherFamily;
    char leftOut;
    std::string_view modes;
};

constexpr BoardFamily FULL = BoardFamily::FULL, OCTAGON = BoardFamily::OCTAGON, DIAMOND = BoardFamily::DIAMOND,
                      TOWERS = BoardFamily::TOWERS, BOWL = BoardFamily::BOWL, NARROW = BoardFamily::NARROW,
                      SPLIT = BoardFamily::SPLIT, STEPS = BoardFamily::STEPS;

// Worlds 1 to 5 were drawn by hand, apart from levels 10, 22, 37 and 72 to 75; `FIRST_LESSONS` says what they bring in.
// Their rows hold the features that the drafted worlds mix in after them. Locks and ice floors come in by hand in
// world 1 already, but the drafts mix them in only after worlds 10 and 19, whose own features they are.
constexpr std::array<World, (GlobalConfig::MAX_LEVEL + WORLD_SIZE - 1) / WORLD_SIZE> WORLDS{{
    {"Sugar Meadow", F::SPECIALS | F::PORTALS, FULL, OCTAGON, 'Y', "OOOOOIIICCOOICI"},
    {"Jam Cellar", F::JAM | F::SPIDERS | F::CREAM_CAKES | F::ICE_CUBES | F::GIFT_BOXES, FULL, OCTAGON, 'R',
     "OOCOOOOCCCOOOOI"},
    {"Frosting Falls", F::CONVEYORS, FULL, OCTAGON, 'G', "OOCKKBBKBBOOKII"},
    {"Fudge Hollow", F::CHESHIRE | F::JELLY_FOUNTAINS | F::CHOCOLATE | F::BUTTERFLIES, FULL, OCTAGON, 'B',
     "OOCOOCOOOOOOOIO"},
    {"Candy Bazaar", F::CANDY_BAGS | F::GIFT_BOXES | F::BUTTERFLIES, FULL, OCTAGON, 'Y', "OOOCOOOOOOOCIOB"},
    {"Rainbow Orchard", F::COLOUR_CELLS, OCTAGON, FULL, 'R', "OOCIOCOKOIOCOBI"},
    {"Glacier Parlour", F::ICE_CUBES, DIAMOND, FULL, 'O', "OCOIOCOIOBOCKOI"},
    {"Split Sponge", F::PORTALS, SPLIT, SPLIT, 'P', "OOCOIOCOIOCOOIC"},
    {"Conveyor Bakery", F::CONVEYORS, FULL, OCTAGON, 'G', "OOCIOOCKOIOCOBI"},
    {"Locksmith Lane", F::LOCKS, TOWERS, FULL, 'B', "OCOIOCOBOIOCKOI"},
    {"Berry Pantry", F::JAM, BOWL, OCTAGON, 'Y', "OOCIOCOIOKOCOBO"},
    {"Gift Wrap Hills", F::GIFT_BOXES, OCTAGON, STEPS, 'R', "OOCOIOCOIBOCOIK"},
    {"Grinning Grove", F::CHESHIRE, FULL, DIAMOND, 'O', "OOICOCOIOCBOIOK"},
    {"Butterfly Glade", F::BUTTERFLIES, BOWL, FULL, 'P', "OOCIOOCIBOCOKOI"},
    {"Bonbon Market", F::CANDY_BAGS, NARROW, OCTAGON, 'G', "OOICOCOIOKOCOBI"},
    {"Cocoa River", F::CHOCOLATE, FULL, TOWERS, 'B', "OOCOIOCOIOBOCKO"},
    {"Jelly Springs", F::JELLY_FOUNTAINS, OCTAGON, BOWL, 'Y', "OOCIOCOBOIOCOKI"},
    {"Cream Cliffs", F::CREAM_CAKES, STEPS, FULL, 'R', "OOICOCOIOCOKOBI"},
    {"Frost Fields", F::ICE_FLOORS, DIAMOND, OCTAGON, 'O', "IICOIOCIOKICOBI"},
    {"Web Woods", F::SPIDERS, FULL, BOWL, 'P', "OOCIOCOKOIOCOBI"},
    {"Sprinkle Square", F::SPECIALS, NARROW, FULL, 'G', "OOICOCOIBOCOIKO"},
    {"Prism Gate", F::COLOUR_CELLS | F::LOCKS, TOWERS, OCTAGON, 'B', "OOCIOCOIOBOCKOI"},
    {"Clockwork Kitchen", F::CONVEYORS | F::SPECIALS, OCTAGON, FULL, 'Y', "OOCOIOCOKOIOCBO"},
    {"Frozen Preserve", F::ICE_CUBES | F::JAM, BOWL, DIAMOND, 'R', "OOICOCOIOBOCOKI"},
    {"Party Parlour", F::GIFT_BOXES | F::CHESHIRE, FULL, STEPS, 'O', "OOCIOCOBOIOCKOI"},
    {"Cocoa Glade", F::CHOCOLATE | F::BUTTERFLIES, OCTAGON, TOWERS, 'P', "OOCOIOCOIKOCOBI"},
    {"Jelly Bazaar", F::JELLY_FOUNTAINS | F::CANDY_BAGS, NARROW, BOWL, 'G', "OOICOCOIOBOCOKI"},
    {"Cream Locks", F::CREAM_CAKES | F::LOCKS, DIAMOND, FULL, 'B', "OOCIOCOKOIOCOBI"},
    {"Hoarfrost Webs", F::SPIDERS | F::ICE_FLOORS, FULL, OCTAGON, 'Y', "IOCIOCIBOIOCKOI"},
    {"Prism Falls", F::PORTALS | F::COLOUR_CELLS, SPLIT, SPLIT, 'R', "OOCOIOCOIOCOOIC"},
    {"Gift Mill", F::CONVEYORS | F::GIFT_BOXES, FULL, OCTAGON, 'O', "OOCIOOCBOIOCOKI"},
    {"Chocolate Jam", F::CHOCOLATE | F::JAM, BOWL, STEPS, 'P', "OOICOCOIOKOCOBI"},
    {"Cheshire Ice", F::CHESHIRE | F::ICE_CUBES, TOWERS, FULL, 'G', "OOCIOCOBOIOCKOI"},
    {"Sugar Wings", F::BUTTERFLIES | F::CANDY_BAGS, OCTAGON, DIAMOND, 'B', "OOCOIOCOIBOCOKI"},
    {"Jelly Locks", F::JELLY_FOUNTAINS | F::LOCKS, STEPS, FULL, 'Y', "OOICOCOIOCOKOBI"},
    {"Cream Portals", F::CREAM_CAKES | F::PORTALS, SPLIT, SPLIT, 'R', "OOCOOCOIOCOOIOC"},
    {"Prism Webs", F::COLOUR_CELLS | F::SPIDERS, FULL, BOWL, 'O', "OOCIOCOBOIOCKOI"},
    {"Cocoa Mill", F::CONVEYORS | F::CHOCOLATE, OCTAGON, FULL, 'P', "OOCIOOCKOIOCOBI"},
    {"Frozen Gifts", F::GIFT_BOXES | F::ICE_FLOORS, DIAMOND, TOWERS, 'G', "IOCIOCOBIOICOKI"},
    {"Grinning Bazaar", F::CANDY_BAGS | F::CHESHIRE, NARROW, OCTAGON, 'B', "OOICOCOIOBOCOKI"},
    {"Glacier Gate", F::ICE_CUBES | F::PORTALS, SPLIT, SPLIT, 'Y', "OOCOIOCOIOCOOIC"},
    {"Grand Gateau", F::NONE, FULL, OCTAGON, 'R', "OCIOBOCIKOOCOIB"},
}};

// What the hand-drawn worlds teach: each kind is brought in by a tutorial pair, the level that shows it first and the
// next, on a calm board with nothing else new; the levels between mix what came before. Plain orders have level 1
// alone, as level 2 brings in the special pieces.
struct Lesson {
    int first; // the first level of the pair
    std::string_view kind;
    int levels = 2;
};
constexpr std::array<Lesson, 22> FIRST_LESSONS{{
    {1, "orders", 1},     {2, "special pieces"},   {4, "locks"},         {6, "fish under ice"},
    {9, "cookies"},       {11, "portals"},         {16, "jam"},          {19, "spiders"},
    {21, "cream cakes"},  {24, "ice cubes"},       {26, "gift boxes"},   {31, "cake spawners"},
    {34, "chickens"},     {36, "fairies"},         {39, "jelly floors"}, {41, "conveyors"},
    {46, "the Cheshire"}, {49, "jelly fountains"}, {52, "chocolate"},    {55, "chocolate locks"},
    {57, "butterflies"},  {61, "candy bags"},
}};
constexpr int HAND_DRAWN_LEVELS = 5 * WORLD_SIZE;

// The kind level `level` of the hand-drawn worlds teaches; empty for a level that mixes.
std::string_view LessonOf(int level) {
    for (const Lesson& lesson : FIRST_LESSONS)
        if (level >= lesson.first && level < lesson.first + lesson.levels) return lesson.kind;
    return {};
}

// The levels of the hand-drawn worlds that the generator drafted, with the feature each shows.
struct EarlyDraft {
    int level;
    Feature shows;
};
constexpr std::array<EarlyDraft, 3> EARLY_DRAFTS{{{10, F::NONE}, {22, F::CREAM_CAKES}, {37, F::NONE}}};

// The event map's own run, with no world of its own: mixed boards of middling difficulty.
constexpr std::string_view EVENT_MODES = "OBOCIOOC";
constexpr std::array<float, 8> EVENT_DIFFICULTY{0.25f, 0.35f, 0.3f, 0.4f, 0.4f, 0.45f, 0.5f, 0.55f};

// The rise of difficulty inside a world, level by level: two calm tutorial levels, breathers at the fifth and the
// tenth, and the world's last level the hardest.
constexpr std::array<float, WORLD_SIZE> IN_WORLD{-0.16f, -0.12f, -0.02f, 0.03f, -0.1f, 0.05f, 0.08f, 0.1f,
                                                 0.12f,  -0.08f, 0.13f,  0.16f, 0.18f, 0.2f,  0.26f};
constexpr float EASIEST_WORLD = 0.12f; // the base difficulty of world 1
constexpr float HARDEST_WORLD = 0.74f; // that of world 42

constexpr float EASY_MIN_RATE = 0.95f; // the least win rate of the easiest level
constexpr float HARD_MIN_RATE = 0.10f; // that of the hardest
constexpr float TARGET_MARGIN = 0.12f; // the tuning aims this far above the least rate
constexpr float BAND_WIDTH = 0.45f;    // the most rate lies this far above the least

constexpr std::string_view ALL_COLOURS = "BOPGRY";

constexpr std::array<std::string_view, FEATURE_COUNT> FEATURE_NAMES{
    "locks",          "ice cubes",  "jam",       "spiders",         "cream cakes", "gift boxes", "the Cheshire",
    "butterflies",    "candy bags", "chocolate", "jelly fountains", "portals",     "conveyors",  "colour cells",
    "special pieces", "ice floors"};

LevelTargetType ModeOf(char letter) {
    switch (letter) {
    case 'C':
        return LevelTargetType::COOKIE;
    case 'I':
        return LevelTargetType::ICE_CREAM;
    case 'B':
        return LevelTargetType::BOSS;
    case 'K':
        return LevelTargetType::CHICKEN_RUN;
    default:
        return LevelTargetType::ORDER;
    }
}

// Every feature that worlds before `world` brought in.
Feature FeaturesBefore(int world) {
    Feature all = Feature::NONE;
    for (int w = 1; w < world && w <= int(WORLDS.size()); ++w)
        all = all | WORLDS[std::size_t(w - 1)].featured;
    return all;
}

} // namespace

float LevelPlan::MinWinRate() const {
    return std::clamp(EASY_MIN_RATE - (EASY_MIN_RATE - HARD_MIN_RATE) * difficulty, HARD_MIN_RATE, EASY_MIN_RATE);
}

float LevelPlan::MaxWinRate() const {
    return std::min(1.0f, MinWinRate() + BAND_WIDTH);
}

float LevelPlan::TargetWinRate() const {
    return std::min(MaxWinRate(), std::min(0.97f, MinWinRate() + TARGET_MARGIN));
}

std::string LevelPlan::Name() const {
    return (event ? "ev_" : "") + std::to_string(level);
}

LevelPlan PlanLevel(int level, bool event) {
    LevelPlan plan;
    plan.level = level;
    plan.event = event;
    if (event) {
        const int index = std::clamp(level, 1, int(EVENT_MODES.size())) - 1;
        plan.world = 0;
        plan.indexInWorld = index + 1;
        plan.mode = ModeOf(EVENT_MODES[std::size_t(index)]);
        plan.family = index % 2 == 0 ? BoardFamily::OCTAGON : BoardFamily::BOWL;
        plan.colours = "BOPGR";
        plan.features = FeaturesBefore(int(WORLDS.size()) + 1);
        plan.difficulty = EVENT_DIFFICULTY[std::size_t(index)];
        return plan;
    }
    level = std::clamp(level, 1, GlobalConfig::MAX_LEVEL);
    plan.level = level;
    plan.world = (level - 1) / WORLD_SIZE + 1;
    plan.indexInWorld = (level - 1) % WORLD_SIZE + 1;
    const World& world = WORLDS[std::size_t(plan.world - 1)];
    plan.mode = ModeOf(world.modes[std::size_t(plan.indexInWorld - 1)]);
    plan.breather = plan.indexInWorld == 5 || plan.indexInWorld == 10;
    plan.featured = world.featured;
    if (level <= HAND_DRAWN_LEVELS) {
        plan.lesson = LessonOf(level);
        plan.tutorial = !plan.lesson.empty();
        for (const EarlyDraft& draft : EARLY_DRAFTS)
            if (draft.level == level) plan.featured = draft.shows;
    } else {
        plan.tutorial = plan.indexInWorld <= 2;
    }
    // The last world brings in nothing: it mixes everything.
    plan.features = plan.tutorial ? plan.featured : plan.featured | FeaturesBefore(plan.world);
    plan.family = plan.indexInWorld % 3 == 0 ? world.otherFamily : world.family;
    const float rise = float(plan.world - 1) / float(WORLDS.size() - 1);
    // The short last world ends on the campaign's finale all the same.
    const std::size_t step =
        level == GlobalConfig::MAX_LEVEL ? IN_WORLD.size() - 1 : std::size_t(plan.indexInWorld - 1);
    plan.difficulty = std::clamp(EASIEST_WORLD + (HARDEST_WORLD - EASIEST_WORLD) * rise + IN_WORLD[step], 0.0f, 1.0f);
    // Five colours, the world's own five; breathers of the first half drop to four, the hardest take all six.
    for (const char letter : ALL_COLOURS)
        if (letter != world.leftOut) plan.colours += letter;
    if (plan.breather && plan.world <= 21) plan.colours.pop_back();
    if (plan.difficulty >= 0.85f) plan.colours = std::string(ALL_COLOURS);
    return plan;
}

std::string_view WorldName(int world) {
    if (world < 1 || world > int(WORLDS.size())) return "Events";
    return WORLDS[std::size_t(world - 1)].name;
}

std::string_view ModeWord(LevelTargetType mode) {
    const auto index = std::size_t(mode);
    return index < MODE_WORDS.size() ? MODE_WORDS[index] : MODE_WORDS[0];
}

std::optional<LevelTargetType> ModeFromWord(std::string_view word) {
    for (std::size_t i = 0; i < MODE_WORDS.size(); ++i)
        if (word == MODE_WORDS[i]) return LevelTargetType(i);
    return std::nullopt;
}

std::string_view FeatureName(Feature feature) {
    const auto bits = std::uint32_t(feature);
    for (int i = 0; i < FEATURE_COUNT; ++i)
        if (bits == (1u << i)) return FEATURE_NAMES[std::size_t(i)];
    return "";
}

} // namespace wc
