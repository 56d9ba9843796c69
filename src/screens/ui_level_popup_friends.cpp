/*
 * Ranks the friends on a level and writes the result into the row objects. SetLevel hides the old
 * rows and calls Refresh, which asks the two source hooks for data, has Rank order it and switches
 * on the rows that are filled.
 */
#include "screens/ui_level_popup_friends.h"

#include <algorithm>
#include <optional>

namespace wc {

void UIFriendScore::SetInfo(int rank, std::string facebookID, std::string name, int score, bool isMe) {
    m_Rank = rank;
    m_FacebookID = std::move(facebookID);
    m_Name = std::move(name);
    m_Score = score;
    m_IsMe = isMe;
    if (engine::SpriteRenderer* medal = m_Scene.m_RankImage.Get()) {
        // Ranks count from 0, so 0 to 2 carry a medal and rank 3 hides the image.
        medal->Object().SetActive(rank >= 0 && rank < MEDALS);
        if (rank >= 0 && rank < MEDALS) medal->m_Picture = m_Scene.m_RankSprite[std::size_t(rank)];
    }
    if (engine::TextRenderer* text = m_Scene.m_NameText.Get()) text->m_Text = m_Name;
    if (engine::TextRenderer* text = m_Scene.m_ScoreText.Get()) text->m_Text = std::to_string(m_Score);
    m_AvatarId = m_IsMe ? MY_AVATAR : m_FacebookID;
    if (m_Scene.m_ShowAvatar) m_Scene.m_ShowAvatar(m_AvatarId);
}

// Example with the level passed and a score of 300 against friends at 500, 300 and 100: the rows
// read 500, the player, 300, 100.
std::vector<UIPlayerBar::Row> UIPlayerBar::Rank(std::vector<Friend> friends, const Me& me, int level) {
    std::erase_if(friends, [level](const Friend& f) { return !f.hasProfile || f.currentLevel < level; });
    // Highest score first; equal scores keep the friend list's order.
    std::vector<std::size_t> order(friends.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Comparing indices on equal scores gives a fixed order, which std::sort alone does not
    // promise.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return friends[a].score != friends[b].score ? friends[a].score > friends[b].score : a < b;
    });
    const bool passed = me.currentLevel > level;
    const Row mine{"", me.name, me.score, true};
    std::array<std::optional<Row>, ROWS> rows;
    int row = 0;
    bool shown = false;
    for (const std::size_t index : order) {
        const Friend& f = friends[index];
        if (!shown && f.score <= me.score && passed) {
            rows[std::size_t(row++)] = mine;
            shown = true;
            // The player may have taken the last row; going on would write the friend past the
            // array.
            if (row > ROWS - 1) break;
        }
        rows[std::size_t(row++)] = Row{f.facebookID, f.name, f.score, false};
        if (row >= ROWS) break;
    }
    // The player ranks below the friends placed so far: after two they take the third row, after
    // four they replace the fourth.
    if (!shown && passed) rows[std::size_t(std::min(row, ROWS - 1))] = mine;
    // Reached with no friend to show and the level not yet passed.
    if (std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.has_value(); })) rows[0] = mine;
    std::vector<Row> ranked;
    for (const auto& r : rows)
        if (r) ranked.push_back(*r);
    return ranked;
}

void UIPlayerBar::SetLevel(int level, bool isEvent) {
    // A shorter ranking would otherwise leave rows of the previous level showing.
    for (const auto& row : m_UIFriendList)
        if (UIFriendScore* r = row.Get()) r->Object().SetActive(false);
    m_Level = level;
    Refresh(isEvent);
}

void UIPlayerBar::Refresh(bool /*isEvent*/) {
    // Without the social layer nobody is ranked, not even the player.
    if (!m_Source.friends || !m_Source.me) return;
    const std::vector<Row> rows = Rank(m_Source.friends(m_Level), m_Source.me(m_Level), m_Level);
    for (std::size_t i = 0; i < rows.size() && i < m_UIFriendList.size(); ++i)
        if (UIFriendScore* r = m_UIFriendList[i].Get()) {
            r->SetInfo(int(i), rows[i].facebookID, rows[i].name, rows[i].score, rows[i].isMe);
            r->Object().SetActive(true);
        }
}

} // namespace wc
