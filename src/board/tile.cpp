#include "board/tile.h"

#include "board/cell.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "engine/drawable.h"
#include "engine/random.h"
#include "engine/world.h"

#include <algorithm>
#include <string>

namespace wc {

namespace {

constexpr const char* IMAGE = "TileImage";
constexpr const char* LABEL = "CheshireLabel";
constexpr glm::vec3 LABEL_OFFSET{0.15f, 0.72f, -0.1f};
constexpr float PIECE_SIZE = 1.1f; // world units: a little less than a cell
const std::string NO_PICTURE;

const std::string& Entry(const TileLook::PerColour& sprites, int colour) {
    return colour >= 0 && colour < COLOUR_COUNT ? sprites[std::size_t(colour)] : NO_PICTURE;
}

} // namespace

Tile::Tile(const TileLook& look) : m_Look(&look) {}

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

const std::string& Tile::Picture() const {
    const engine::GameObject* image = Object().FindChild(IMAGE);
    const auto* sprite = image ? image->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->m_Picture : NO_PICTURE;
}

void Tile::RemoveAttachment() {
    if (engine::GameObject* attachment = m_Attachment.Get()) GetWorld().Destroy(*attachment);
    m_Attachment = {};
}

void Tile::MakeAttachment(const engine::Template& tmpl) {
    if (m_Attachment || !tmpl.build) return;
    engine::GameObject& made = GetWorld().Instantiate(tmpl, &Object(), Object().Position());
    made.SetLocalScale({1, 1, 1});
    m_Attachment = made.Self();
}

void Tile::SetTile(TileType type, int color) {
    // The present kind's attachment goes with it (the one attachment is always the present kind's).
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
        SetPicture(look.m_IceCubeSprite[std::size_t(int(type) - int(ICE_CUBE1))]);
        m_Color = NO_COLOUR;
        break;
    case JAM:
        SetPicture(look.m_JamSprite);
        m_Color = NO_COLOUR;
        break;
    case CANDYBAG:
        if (m_Color == NO_COLOUR) m_Color = 0;
        MakeAttachment(look.m_CandyBagTemplate);
        break;
    case CHESIRE:
        SetPicture(look.m_ChesireSprite);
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
        MakeAttachment(look.m_FairyTemplate);
        break;
    case GREEN_JELLY:
        SetPicture(look.m_GreenJellySprite);
        m_Color = NO_COLOUR;
        break;
    case CHICKEN_TARGET:
        SetPicture(look.m_ChickenTargetSprite);
        m_Color = NO_COLOUR;
        DisableMask(1);
        break;
    case CHICKEN_FLY:
        SetPicture(look.m_ChickenFlySprite);
        m_Color = NO_COLOUR;
        break;
    case GIFT_BOX:
        SetPicture(NO_PICTURE);
        m_Color = std::max(m_Color, 0);
        MakeAttachment(look.m_GiftBoxTemplate);
        SetChesireCounter(m_Color);
        break;
    case BUTTERFLY:
    case JELLY_SPLASH:
    case CREAMCAKE_1:
    case CREAMCAKE_2:
    case CREAMCAKE_3:
    case SPIDER:
    case CHICKEN: {
        SetPicture(NO_PICTURE);
        m_Color = NO_COLOUR;
        const engine::Template& tmpl = type == BUTTERFLY      ? look.m_ButterFlyTemplate
                                       : type == JELLY_SPLASH ? look.m_JellySplashTemplate
                                       : type == SPIDER       ? look.m_SpiderTemplate
                                       : type == CHICKEN      ? look.m_ChickenTemplate
                                                              : look.m_CreamCakeTemplate;
        MakeAttachment(tmpl);
        break;
    }
    default: // a kind the game does not know: only kind and colour are kept
        break;
    }
    if (type != CHESIRE && type != GIFT_BOX) RemoveCheshireLabel();
}

void Tile::SetChesireCounter(int num) {
    engine::GameObject* label = Object().FindChild(LABEL);
    if (!label && m_Look->m_CheshireLabelTemplate.build) {
        label = &GetWorld().Instantiate(m_Look->m_CheshireLabelTemplate, &Object(), Object().Position() + LABEL_OFFSET);
        label->SetName(LABEL);
    }
    if (!label) return;
    if (auto* text = label->GetComponentInChildren<engine::TextRenderer>()) text->m_Text = std::to_string(num);
}

void Tile::RemoveCheshireLabel() {
    if (engine::GameObject* label = Object().FindChild(LABEL)) GetWorld().Destroy(*label);
}

void Tile::CheshireCountdown() {
    --m_Color;
    SetChesireCounter(m_Color);
}

void Tile::Stun() {
    m_StunStatus = 2;
}

void Tile::RemoveStun() {
    if (m_StunStatus <= 1)
        m_StunStatus = 0;
    else
        --m_StunStatus;
}

void Tile::EnableMask() {
    auto* sprite = Image().GetComponent<engine::SpriteRenderer>();
    sprite->m_Mask = BOARD_MASK;
    sprite->m_SortingOrder = 0;
}

void Tile::DisableMask(int sortingOrder) {
    auto* sprite = Image().GetComponent<engine::SpriteRenderer>();
    sprite->m_Mask = 0;
    sprite->m_SortingOrder = sortingOrder;
}

void Tile::Reset() {
    m_IsMoving = false;
    m_RouteList.clear();
    m_RouteType.clear();
    m_IsToBeExplode = m_IsExploding = m_IsInComboList = m_IsWaitingExplosionTwice = false;
    Object().SetLocalScale({1, 1, 1});
    EnableMask();
}

void Tile::SetOwner(Cell& owner, bool updatePosition, bool forceNewAnchor) {
    m_CellOwner = &owner;
    owner.SetTile(this);
    const glm::vec3 rest = owner.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
    if (updatePosition) Object().SetPosition(rest);
    if (forceNewAnchor) m_AnchorPosition = rest;
}

void Tile::AddRoute(glm::vec3 pos, bool type) {
    m_RouteList.push_back(pos);
    m_RouteType.push_back(type);
}

glm::vec3 Tile::GetLastRoute() const {
    return m_RouteList.empty() ? Object().Position() : m_RouteList.back();
}

engine::Routine Tile::coChangeColor() {
    co_await engine::EndOfFrame{};
    co_await engine::WaitSeconds{0.2f};
    int colour = m_Color;
    while (colour == m_Color)
        colour = GetWorld().GameRandom().Range(0, COLOUR_COUNT);
    SetTile(TileType::COLOR, colour);
    co_await engine::WaitSeconds{0.5f};
}

} // namespace wc
