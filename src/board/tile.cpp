/*
 * Turns a board piece into the kind the rules ask for and keeps its picture, attachment, counter
 * label, mask and animator in step with it. SetTile is the hub: it removes the old kind's
 * attachment, stores kind and colour, then takes a picture from the TileLook or builds an
 * attachment from a template. m_Type selects the attachment field in use, so the old attachment
 * must go before the type changes. m_Color is a colour for some kinds and a remaining count for
 * others. Reset readies a pooled piece but keeps its kind, so SetTile has to follow it.
 */
#include "board/tile.h"

#include "board/board.h"
#include "board/cell.h"
#include "board/chicken.h"
#include "board/effects/candy_bag.h"
#include "board/effects/chesire_label.h"
#include "board/flyer.h"
#include "board/gift_box.h"
#include "board/tile_views.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/fairy.h"
#include "goals/mission_manager.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace wc {

namespace {

constexpr const char* IMAGE = "TileImage";
constexpr const char* LABEL = "CheshireLabel";
constexpr glm::vec3 LABEL_OFFSET{0.15f, 0.72f, -0.1f};
constexpr float PIECE_SIZE = 1.1f; // world units: a little less than a cell
constexpr int STUN_PASSES = 2;     // a dazed box sits out the pass of the move that hit it and the next one
constexpr float BUTTERFLY_FX_DEPTH = -6;
constexpr float BUTTERFLY_FX_SECONDS = 0.5f;
constexpr int FAIRY_UNMASKED_ORDER = 10; // a freed fairy draws over everything on the board
const std::string NO_PICTURE;

// A colour outside 0 to COLOUR_COUNT - 1 gives the empty picture instead of an index outside the
// table.
const std::string& Entry(const TileLook::PerColour& sprites, int colour) {
    return colour >= 0 && colour < COLOUR_COUNT ? sprites[std::size_t(colour)] : NO_PICTURE;
}

// Gives nullptr while there is no game manager, so callers test the result before use.
const Board* TheBoard() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->BoardInstance() : nullptr;
}

// Without a manager or a board this is false, so animations then run as in a normal game.
bool InPlaytest() {
    const Board* board = TheBoard();
    return board && board->IsPlaytest();
}

// Taking the cue as a member pointer keeps the null check on the sound manager in one place.
void Cue(void (SoundManager::*cue)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*cue)();
}

// Draws every picture at and below `object` clipped by mask `mask` (0: unclipped) at a sorting order.
void SetDrawing(engine::GameObject& object, int mask, int sortingOrder) {
    for (const auto& component : object.Components()) {
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(component.get()))
            sprite->m_Mask = mask;
        else if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(component.get()))
            mesh->m_Mask = mask;
        // The mask is a separate field on sprites and meshes, but the order belongs to their
        // common Drawable base, so this is a test of its own and not another else branch.
        if (auto* drawable = dynamic_cast<engine::Drawable*>(component.get())) drawable->m_SortingOrder = sortingOrder;
    }
    for (const auto& child : object.Children())
        SetDrawing(*child, mask, sortingOrder);
}

// Walks the tree as SetDrawing does but leaves the masks alone, for callers that change only the
// order.
void SetSortingOrder(engine::GameObject& object, int sortingOrder) {
    for (const auto& component : object.Components())
        if (auto* drawable = dynamic_cast<engine::Drawable*>(component.get())) drawable->m_SortingOrder = sortingOrder;
    for (const auto& child : object.Children())
        SetSortingOrder(*child, sortingOrder);
}

// Holds a handle, not a reference, across the wait: if something else destroys the object first,
// Get gives nullptr and nothing is destroyed twice.
engine::Routine DestroyAfter(engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::GameObject* o = object.Get()) o->GetWorld().Destroy(*o);
}

// nullptr means either that the attachment is absent or that its object carries no such view.
template <class View> View* ViewOf(const engine::Handle<engine::GameObject>& attachment) {
    engine::GameObject* object = attachment.Get();
    return object ? object->GetComponent<View>() : nullptr;
}

} // namespace

// The look is kept by pointer, so it must outlive the piece. The LateUpdate tick is what gets the
// pull onto the cell called.
Tile::Tile(const TileLook& look) : Component(engine::Tick::LateUpdate), m_Look(&look) {}

// Finds the picture's child object by name and makes it on first use, so callers can use its
// sprite without a null check. A new one starts clipped by the board.
engine::GameObject& Tile::Image() {
    if (engine::GameObject* image = Object().FindChild(IMAGE)) return *image;
    engine::GameObject& image = GetWorld().CreateObject(IMAGE, &Object());
    auto& sprite = image.AddComponent<engine::SpriteRenderer>();
    sprite.m_Size = glm::vec2(PIECE_SIZE);
    sprite.m_Mask = BOARD_MASK;
    return image;
}

void Tile::SetPicture(const std::string& path) {
    Image().GetComponent<engine::SpriteRenderer>()->m_Picture = path;
}

// Being const, this looks the image up without making one. The fallback is a constant of the file,
// so the returned reference stays valid.
const std::string& Tile::Picture() const {
    const engine::GameObject* image = Object().FindChild(IMAGE);
    const auto* sprite = image ? image->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->m_Picture : NO_PICTURE;
}

// --- attachments ---

engine::Handle<engine::GameObject>* Tile::AttachmentField(TileType type) {
    using enum TileType;
    // The three cream cake kinds share one field, so a piece holds at most one cake whatever its
    // stage. A Cheshire has no field here: its counter is a child found by name.
    switch (type) {
    case JELLY_SPLASH:
        return &m_JellySplash;
    case SPIDER:
        return &m_Spider;
    case CANDYBAG:
        return &m_CandyBag;
    case FAIRY:
        return &m_Fairy;
    case CREAMCAKE_1:
    case CREAMCAKE_2:
    case CREAMCAKE_3:
        return &m_CreamCake;
    case BUTTERFLY:
        return &m_Butterfly;
    case CHICKEN:
        return &m_Chicken;
    case GIFT_BOX:
        return &m_GiftBox;
    default:
        return nullptr;
    }
}

engine::GameObject* Tile::Attachment() const {
    // The cast only lets the non-const lookup be reused; the field is read, not changed.
    const engine::Handle<engine::GameObject>* field = const_cast<Tile*>(this)->AttachmentField(m_Type);
    return field ? field->Get() : nullptr;
}

JellySplash* Tile::GetJellySplash() const {
    return ViewOf<JellySplash>(m_JellySplash);
}
Spider* Tile::GetSpider() const {
    return ViewOf<Spider>(m_Spider);
}
Fairy* Tile::GetFairy() const {
    return ViewOf<Fairy>(m_Fairy);
}
CreamCake* Tile::GetCreamCake() const {
    return ViewOf<CreamCake>(m_CreamCake);
}
Chicken* Tile::GetChicken() const {
    return ViewOf<Chicken>(m_Chicken);
}

GiftBox* Tile::GetGiftBox() const {
    return ViewOf<GiftBox>(m_GiftBox);
}

engine::Animator* Tile::GetAnimator() const {
    return Object().GetComponent<engine::Animator>();
}

// Works from the present m_Type, so it must run while that still names the kind that made the
// attachment. The field is emptied as well, leaving it free for MakeAttachment.
void Tile::RemoveAttachment() {
    engine::Handle<engine::GameObject>* field = AttachmentField(m_Type);
    if (!field) return;
    if (engine::GameObject* attachment = field->Get()) GetWorld().Destroy(*attachment);
    *field = {};
}

// Returns the object only when this call made it. nullptr can also mean that one was already
// there, so a caller that must reach either reads the field afterwards, as the candy bag case
// does.
engine::GameObject* Tile::MakeAttachment(engine::Handle<engine::GameObject>& field, const engine::Template& tmpl) {
    if (field || !tmpl.build) return nullptr;
    engine::GameObject& made = GetWorld().Instantiate(tmpl, &Object(), Object().Position());
    field = made.Self();
    return &made;
}

// A fairy can still be here when the kind was changed by SetKind, which leaves attachments alone.
// She is then handed to the goal keeper again and switched on instead of being made twice. A new
// one is reported too, except in the editor.
void Tile::MakeFairy() {
    if (engine::GameObject* fairy = m_Fairy.Get()) {
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->SetFairyTile(*fairy);
        fairy->SetActive(true);
        return;
    }
    engine::GameObject* fairy = MakeAttachment(m_Fairy, m_Look->m_FairyTemplate);
    const Board* board = TheBoard();
    if (fairy && !(board && board->m_EditorMode))
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->SetFairyTile(*fairy);
}

// --- kind ---

void Tile::SetTile(TileType type, int color) {
    // Must come before m_Type is overwritten, or the lookup would pick the new kind's field and
    // leave the old attachment on the piece. Setting the same kind again therefore rebuilds its
    // attachment.
    RemoveAttachment();
    m_Type = type;
    m_Color = color;
    const TileLook& look = *m_Look;
    using enum TileType;
    switch (type) {
    case RANDOM:
        SetPicture(look.m_RandomSprite);
        m_Color = NO_COLOUR;
        break;
    // Neither kind touches the image, so the last picture set stays on it.
    case NONE:
    case COLOR_RUN:
        break;
    case COLOR:
        SetPicture(Entry(look.m_NormalSprites, color));
        break;
    case VERTICAL:
        SetPicture(Entry(look.m_VerticalSprites, color));
        break;
    case HORIZONAL:
        SetPicture(Entry(look.m_HorizonalSprites, color));
        break;
    case WRAPPED:
        SetPicture(Entry(look.m_WrappedSprites, color));
        break;
    case BOMB:
        SetPicture(look.m_BombSprites);
        m_Color = NO_COLOUR;
        break;
    case NUTELLA:
        SetPicture(look.m_NutellaSprites);
        m_Color = NO_COLOUR;
        break;
    case ICE_CUBE1:
    case ICE_CUBE2:
    case ICE_CUBE3:
    case ICE_CUBE4:
        // The index is the distance from ICE_CUBE1, so ICE_CUBE3 reads entry 2. The four
        // enumerators must stay consecutive and in order.
        SetPicture(look.m_IceCubeSprite[std::size_t(int(type) - int(ICE_CUBE1))]);
        m_Color = NO_COLOUR;
        break;
    case JAM:
        SetPicture(look.m_JamSprite);
        m_Color = NO_COLOUR;
        break;
    case CANDYBAG:
        // A bag needs a real colour, so NO_COLOUR becomes 0.
        if (m_Color == NO_COLOUR) m_Color = 0;
        MakeAttachment(m_CandyBag, look.m_CandyBagTemplate);
        if (engine::GameObject* front = m_CandyBag.Get())
            if (CandyBag* bag = front->GetComponent<CandyBag>()) bag->SetColor(m_Color);
        break;
    case CHESIRE:
        SetPicture(look.m_ChesireSprite);
        // For a Cheshire m_Color is the countdown, not a colour: SetTile(CHESIRE, 7) shows 7, and
        // the next CheshireCountdown shows 6. A negative count is raised to 0.
        m_Color = std::max(m_Color, 0);
        SetChesireCounter(m_Color);
        break;
    case CHOCOLATE:
        SetPicture(look.m_ChocolateSprite);
        break;
    case CHOCOLATE_BALL:
        SetPicture(look.m_ChocolateBallSprite);
        m_Color = CHOCOLATE_BALL_COLOUR;
        break;
    case FAIRY:
        SetPicture(NO_PICTURE);
        MakeFairy();
        break;
    case GREEN_JELLY:
        SetPicture(look.m_GreenJellySprite);
        m_Color = NO_COLOUR;
        break;
    case CHICKEN_TARGET:
        SetPicture(look.m_ChickenTargetSprite);
        m_Color = NO_COLOUR;
        // Draws the target unclipped at order 1 until EnableMask, which Reset also calls, clips it
        // again.
        DisableMask(1);
        break;
    case CHICKEN_FLY:
        SetPicture(look.m_ChickenFlySprite);
        m_Color = NO_COLOUR;
        break;
    case GIFT_BOX:
        SetPicture(NO_PICTURE);
        // For a gift box m_Color is its hit points: 3 gives the box view 3 and the label 3. A
        // negative value is raised to 0.
        m_Color = std::max(m_Color, 0);
        MakeAttachment(m_GiftBox, look.m_GiftBoxTemplate);
        if (GiftBox* box = GetGiftBox()) box->SetHP(m_Color);
        SetChesireCounter(m_Color);
        break;
    case CREAMCAKE_1:
    case CREAMCAKE_2:
    case CREAMCAKE_3:
        SetPicture(NO_PICTURE);
        m_Color = NO_COLOUR;
        if (engine::GameObject* cake = MakeAttachment(m_CreamCake, look.m_CreamCakeTemplate)) {
            // Stages count from 1, unlike the ice cube index: CREAMCAKE_2 gives 2. The three
            // enumerators must be consecutive.
            if (CreamCake* view = cake->GetComponent<CreamCake>()) view->SetCake(int(type) - int(CREAMCAKE_1) + 1);
            cake->SetLocalScale({1, 1, 1});
        }
        break;
    case BUTTERFLY:
    case JELLY_SPLASH:
    case SPIDER:
    case CHICKEN: {
        SetPicture(NO_PICTURE);
        m_Color = NO_COLOUR;
        const engine::Template& tmpl = type == BUTTERFLY      ? look.m_ButterFlyTemplate
                                       : type == JELLY_SPLASH ? look.m_JellySplashTemplate
                                       : type == SPIDER       ? look.m_SpiderTemplate
                                                              : look.m_ChickenTemplate;
        // Dereferencing is sound because AttachmentField has a field for each of the four kinds
        // that reach this case.
        MakeAttachment(*AttachmentField(type), tmpl);
        break;
    }
    default: // a kind the game does not know: only kind and colour are kept
        break;
    }
    // Only these two kinds show a counter. A piece going from one to the other keeps its label
    // object, and SetChesireCounter just gives it the new number.
    if (type != CHESIRE && type != GIFT_BOX) RemoveCheshireLabel();
}

void Tile::SetAsFairy(bool /*isFacebookFriend*/, std::string_view /*uid*/, int type) {
    // Every attachment of the present kind goes, the butterfly's too: one left below a fairy would stay with the
    // piece through its next lives, since only the kind's own attachment is ever taken off.
    const bool wasChicken = m_Type == TileType::CHICKEN;
    RemoveAttachment();
    // EnableMask also restyles a fairy attachment, so calling it before the new one is made leaves
    // her drawn as her template sets her.
    if (wasChicken) EnableMask();
    RemoveCheshireLabel(); // a fairy shows no counter
    m_Type = TileType::FAIRY;
    m_Color = 0;
    SetPicture(NO_PICTURE);
    // Only a fairy made here receives the friend kind; one already present keeps what she had.
    if (!m_Fairy && MakeAttachment(m_Fairy, m_Look->m_FairyTemplate))
        if (Fairy* view = GetFairy()) view->SetVirtualFriend(type);
}

void Tile::SetChesireCounter(int num) {
    engine::GameObject* label = Object().FindChild(LABEL);
    if (!label && m_Look->m_CheshireLabelTemplate.build) {
        label = &GetWorld().Instantiate(m_Look->m_CheshireLabelTemplate, &Object(), Object().Position() + LABEL_OFFSET);
        // The name is what later calls search for. Without it each call would add another label
        // and RemoveCheshireLabel would find none.
        label->SetName(LABEL);
    }
    if (!label) return;
    if (auto* counter = label->GetComponent<ChesireLabel>()) {
        counter->SetTurnLeft(num);
        counter->SetForceReposition(true);
    }
}

void Tile::RemoveCheshireLabel() {
    if (engine::GameObject* label = Object().FindChild(LABEL)) GetWorld().Destroy(*label);
}

// The dance is skipped in the play test, but the count still falls.
void Tile::CheshireCountdown() {
    PlaySelfie();
    --m_Color;
    SetChesireCounter(m_Color);
}

// A second hit during the daze sets the count back to 2 and does not add to it.
void Tile::Stun() {
    m_StunStatus = STUN_PASSES;
    if (GiftBox* box = GetGiftBox()) box->SetStun(true);
}

// After Stun the count is 2. The first pass lowers it to 1, and IsStunning still holds; the second
// takes this branch, sets 0 and wakes the box view.
void Tile::RemoveStun() {
    if (m_StunStatus <= 1) {
        m_StunStatus = 0;
        if (GiftBox* box = GetGiftBox()) box->SetStun(false);
    } else {
        --m_StunStatus;
    }
}

// The kind stays GIFT_BOX, but the field is emptied, so GetGiftBox gives nullptr from here on and
// later calls that reach for the box view do nothing.
void Tile::SetGiftBoxAvatar() {
    SetPicture(m_Look->m_GiftBoxAvatar);
    if (engine::GameObject* box = m_GiftBox.Get()) GetWorld().Destroy(*box);
    m_GiftBox = {};
}

void Tile::PlaySpiderSpawn() {
    if (Spider* spider = GetSpider()) spider->PlayShotAnimation();
}

// --- drawing ---

void Tile::EnableMask() {
    auto* sprite = Image().GetComponent<engine::SpriteRenderer>();
    sprite->m_Mask = BOARD_MASK;
    sprite->m_SortingOrder = 0;
    if (engine::GameObject* cake = m_CreamCake.Get()) SetDrawing(*cake, m_Look->m_SkeletonWithMaskShader, 0);
    DrawFairy(m_Look->m_SkeletonWithMaskShader, 0);
}

void Tile::DisableMask(int sortingOrder) {
    auto* sprite = Image().GetComponent<engine::SpriteRenderer>();
    sprite->m_Mask = 0;
    sprite->m_SortingOrder = sortingOrder;
    if (engine::GameObject* cake = m_CreamCake.Get()) SetDrawing(*cake, m_Look->m_SkeletonDefaultShader, sortingOrder);
    // The fairy ignores the order passed in: DisableMask(1) puts the image and a cake at 1 but her
    // at 10.
    DrawFairy(m_Look->m_SkeletonDefaultShader, FAIRY_UNMASKED_ORDER);
}

void Tile::DrawFairy(int mask, int sortingOrder) {
    if (Fairy* fairy = GetFairy())
        fairy->SetShader(mask, sortingOrder);
    else if (engine::GameObject* attachment = m_Fairy.Get()) // a fairy's picture with no view of hers
        SetDrawing(*attachment, mask, sortingOrder);
}

// Checks the fields themselves and not m_Type, so an attachment kept through SetKind is lowered
// too. Masks do not change.
void Tile::PutItDown() {
    for (const engine::Handle<engine::GameObject>* field : {&m_JellySplash, &m_CreamCake})
        if (engine::GameObject* attachment = field->Get()) SetSortingOrder(*attachment, 0);
}

// --- pool ---

void Tile::Reset() {
    // A portal's shadow copy goes back with its piece and flyer switched off if its walk was cut short.
    SetEnabled(true);
    if (auto* flyer = Object().GetComponent<Flyer>()) flyer->SetEnabled(true);
    m_IsMoving = false;
    m_RouteList.clear();
    m_RouteType.clear();
    m_IsToBeExplode = m_IsExploding = m_IsInComboList = m_IsWaitingExplosionTwice = false;
    Object().SetLocalScale({1, 1, 1});
    // A clip cut short when the piece went back to its pool leaves no pose on its next life.
    for (engine::GameObject* part : {Object().FindChild(IMAGE), Attachment()})
        if (part) engine::SetPose(*part, {});
    // A "Random" trigger left pending by coChangeColor would otherwise fire in the next life. The
    // instance is tested separately because InPlaytest is also false when there is no game
    // manager.
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetEnabled(true);
        animator->ResetTrigger("Random");
        if (GameManager::Instance() && !InPlaytest()) animator->Play("reset");
    }
    // Clears unclipped drawing left from the last life, such as that of a chicken target.
    EnableMask();
}

// --- cell and route ---

void Tile::SetOwner(Cell& owner, bool updatePosition, bool forceNewAnchor) {
    // Both links are set together so that piece and cell agree. Nothing here touches the cell the
    // piece had before, so clearing that link is up to the caller.
    m_CellOwner = &owner;
    owner.SetTile(this);
    const glm::vec3 rest = owner.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
    if (updatePosition) Object().SetPosition(rest);
    if (forceNewAnchor) m_AnchorPosition = rest;
}

// The two lists grow together: entry i of each describes the same waypoint, so they must be
// changed as a pair.
void Tile::AddRoute(glm::vec3 pos, bool type) {
    m_RouteList.push_back(pos);
    m_RouteType.push_back(type);
}

// With no route yet the piece's own position stands in, so a first step can be worked out like any
// later one.
glm::vec3 Tile::GetLastRoute() const {
    return m_RouteList.empty() ? Object().Position() : m_RouteList.back();
}

// The colour changes 0.2 seconds after the trigger, while the animation is under way, and the
// routine ends 0.5 seconds later, so a caller waiting on it resumes when the piece has had time to
// settle.
engine::Routine Tile::coChangeColor() {
    co_await engine::EndOfFrame{};
    Fire("Random");
    co_await engine::WaitSeconds{0.2f};
    // Starting from the present colour makes the loop draw at least once, and it repeats until the
    // draw differs. The number of values taken from the game's random source therefore varies.
    int colour = m_Color;
    while (colour == m_Color)
        colour = GetWorld().GameRandom().Range(0, COLOUR_COUNT);
    SetTile(TileType::COLOR, colour);
    co_await engine::WaitSeconds{0.5f};
}

// --- animation hooks ---

void Tile::Fire(std::string_view trigger) {
    if (InPlaytest()) return;
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(trigger);
}

void Tile::PlayState(std::string_view state) {
    if (InPlaytest()) return;
    if (engine::Animator* animator = GetAnimator()) animator->Play(state);
}

void Tile::PlayMissUp() {
    // The cue is called outside Fire because Fire returns early in the play test and would silence
    // it.
    Cue(&SoundManager::PlayMatchWrong);
    Fire("MissUp");
}

void Tile::PlayMissDown() {
    Cue(&SoundManager::PlayMatchWrong);
    Fire("MissDown");
}

void Tile::PlayMissLeft() {
    Cue(&SoundManager::PlayMatchWrong);
    Fire("MissLeft");
}

void Tile::PlayMissRight() {
    Cue(&SoundManager::PlayMatchWrong);
    Fire("MissRight");
}

// The cue depends on m_Type, so the piece must already have its new kind. A kind neither striped
// nor wrapped makes no sound here.
void Tile::PlayComboApper() {
    Fire("ComboAppear");
    if (IsStripped())
        Cue(&SoundManager::PlayStrip);
    else if (IsWrapped())
        Cue(&SoundManager::PlayWrapped);
}

void Tile::PlayWaitingExplode() {
    Fire("ExplosionWaiting");
}

void Tile::PlayExplosion() {
    Fire("Explosion");
}

void Tile::PlaySelfie() {
    if (InPlaytest()) return;
    if (engine::Animator* animator = GetAnimator()) {
        // Both selfies fire the same trigger; the bool, set first, tells the single dance from the
        // loop. Clearing it also ends a loop already running.
        animator->SetBool("SelfieLoop", false);
        animator->SetTrigger("Selfie");
    }
}

void Tile::PlaySelfieLoop() {
    if (InPlaytest()) return;
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetBool("SelfieLoop", true);
        animator->SetTrigger("Selfie");
    }
}

void Tile::StopSelfieLoop() {
    if (InPlaytest()) return;
    if (engine::Animator* animator = GetAnimator()) animator->SetBool("SelfieLoop", false);
}

void Tile::PlayComboNote() {
    PlayState("comboNote");
}

void Tile::PlayHouseFinish() {
    PlayState("houseFinish");
}

void Tile::PlayButterflyFX() {
    const engine::Template& fx = m_Look->m_FxButterFly;
    if (!fx.build) return;
    const glm::vec3 at = Object().Position();
    // The burst has no parent, so it stays put even if the piece moves or returns to its pool.
    // Only x and y come from the piece: one at (2, 3, -1) gets its burst at (2, 3, -6).
    engine::GameObject& burst = GetWorld().Instantiate(fx, nullptr, {at.x, at.y, BUTTERFLY_FX_DEPTH});
    // The timer runs on the burst itself, so stopping the piece's routines does not cancel it. An
    // inactive burst gets no timer and is destroyed at once, so none is left behind.
    if (burst.ActiveInHierarchy())
        GetWorld().StartRoutine(burst, DestroyAfter(burst.Self(), BUTTERFLY_FX_SECONDS));
    else
        GetWorld().Destroy(burst);
}

} // namespace wc
