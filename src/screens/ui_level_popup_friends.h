#pragma once
// The friends' ranking on a level, in the level popup: at most four rows, the friends who have reached the level
// by their score on it, highest first, with the player placed among them by score once the level is passed (before a
// friend of equal score); medals on the first three rows. With no friends the player's own row stands alone, and
// without the social layer the bar stays empty.
//
// `UIFriendScore` is one row: medal, picture, name and score.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace wc {

class UIFriendScore : public engine::Component {
public:
    static constexpr int MEDALS = 3;
    static constexpr const char* MY_AVATAR = "myAvatar";

    struct Scene {
        engine::Handle<engine::TextRenderer> m_NameText;
        engine::Handle<engine::TextRenderer> m_ScoreText;
        engine::Handle<engine::SpriteRenderer> m_RankImage;
        std::array<std::string, MEDALS> m_RankSprite;
        // Shows the picture of "myAvatar" or a friend's social id on the row (a scene may wire it).
        std::function<void(const std::string& id)> m_ShowAvatar;
    };
    explicit UIFriendScore(Scene scene) : m_Scene(std::move(scene)) {}

    // Fills the row; the picture asked for is the player's own on the player's row.
    void SetInfo(int rank, std::string facebookID, std::string name, int score, bool isMe);
    // The picture the row asks the picture cache for: "myAvatar" or the friend's social id.
    const std::string& AvatarId() const { return m_AvatarId; }

    int m_Rank = 0;
    std::string m_FacebookID;
    std::string m_Name;
    int m_Score = 0;
    bool m_IsMe = false;

private:
    Scene m_Scene;
    std::string m_AvatarId;
};

class UIPlayerBar : public engine::Component {
public:
    static constexpr int ROWS = 4;
    static constexpr const char* PLAYER_NAME_KEY = "PlayerName";
    static constexpr const char* DEFAULT_PLAYER_NAME = "Me";

    // A friend as the social layer knows them, with their cloud progress when it has been fetched.
    struct Friend {
        std::string facebookID;
        std::string name;
        bool hasProfile = false;
        int currentLevel = 0;
        int score = 0; // on the level shown
    };
    // The player as the cloud progress has them.
    struct Me {
        std::string name = DEFAULT_PLAYER_NAME;
        int currentLevel = 1;
        int score = 0; // on the level shown
    };
    struct Row {
        std::string facebookID;
        std::string name;
        int score = 0;
        bool isMe = false;
    };
    // What the social layer answers for a level; none while there is no social layer.
    struct Source {
        std::function<std::vector<Friend>(int level)> friends;
        std::function<Me(int level)> me;
    };

    std::vector<engine::Handle<UIFriendScore>> m_UIFriendList;
    int m_Level = 0;
    Source m_Source;

    // Hides every row and shows the ranking of `level`.
    void SetLevel(int level, bool isEvent);
    void Refresh(bool isEvent);
    // The rows of the ranking, top first (at most four).
    static std::vector<Row> Rank(std::vector<Friend> friends, const Me& me, int level);
};

} // namespace wc
