/*
 * Checks the JSON reading and writing that WC_JSON_FIELDS gives a struct, using a record that
 * holds another struct both directly and in a vector. Text goes out through ordered_json, which
 * keeps the order of insertion, and comes back through plain json, where members are matched by
 * name. The cases cover the exact text, partial and unknown input, a round trip and values of the
 * wrong type.
 */
#include "engine/json_fields.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Inner {
    int col = 0;
    bool isout = false;
};
WC_JSON_FIELDS(Inner, col, isout)

struct Record {
    int m_ID = 1;
    std::vector<int> m_Grid;
    Inner m_Inner;
    std::vector<Inner> m_List;
    int m_Last = 9;
};
WC_JSON_FIELDS(Record, m_ID, m_Grid, m_Inner, m_List, m_Last)

TEST(JsonFields, WritesMembersInDeclarationOrderWithNoWhitespace) {
    Record r;
    r.m_Grid = {-1, 0, 3};
    r.m_List = {{2, true}};
    const std::string text = nlohmann::ordered_json(r).dump();
    EXPECT_EQ(text,
              R"({"m_ID":1,"m_Grid":[-1,0,3],"m_Inner":{"col":0,"isout":false},"m_List":[{"col":2,"isout":true}],)"
              R"("m_Last":9})");
}

// An absent member keeps its initializer: m_ID is missing here and stays 1, and the list's
// element, given isout alone, keeps col at 0.
TEST(JsonFields, ReadsByNameKeepingDefaultsAndSkippingStrangers) {
    const auto r = nlohmann::json::parse(R"({"m_Last":4,"m_Unknown":[1,2],"m_List":[{"isout":true}]})").get<Record>();
    EXPECT_EQ(r.m_ID, 1);
    EXPECT_TRUE(r.m_Grid.empty());
    EXPECT_EQ(r.m_Last, 4);
    ASSERT_EQ(r.m_List.size(), 1u);
    EXPECT_EQ(r.m_List[0].col, 0);
    EXPECT_TRUE(r.m_List[0].isout);
}

TEST(JsonFields, RoundTripsAndRejectsWrongTypes) {
    Record r;
    r.m_ID = 42;
    r.m_Grid = {1, 2};
    const Record back = nlohmann::json::parse(nlohmann::ordered_json(r).dump()).get<Record>();
    EXPECT_EQ(back.m_ID, 42);
    EXPECT_EQ(back.m_Grid, r.m_Grid);
    EXPECT_THROW((void)nlohmann::json::parse(R"({"m_ID":"one"})").get<Record>(), nlohmann::json::type_error);
    EXPECT_THROW((void)nlohmann::json::parse(R"([1,2])").get<Record>(), nlohmann::json::type_error);
    // Integers come only from integers that fit, truth values only from true and false.
    for (const char* text : {R"({"m_ID":1.5})", R"({"m_ID":1e300})", R"({"m_ID":3000000000})", R"({"m_ID":true})",
                             R"({"m_Grid":[1,2.5]})", R"({"m_Grid":{}})", R"({"m_List":[{"isout":1}]})"})
        EXPECT_THROW((void)nlohmann::json::parse(text).get<Record>(), nlohmann::json::type_error) << text;
    // The range check has to let the smallest int through; 3000000000 above is refused because it
    // exceeds 2147483647.
    EXPECT_EQ(nlohmann::json::parse(R"({"m_ID":-2147483648})").get<Record>().m_ID, -2147483648);
}

} // namespace
