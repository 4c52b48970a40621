/*
 * Checks that records can be filled from JSON of any shape: a JSON null turns into empty text, and
 * a text field also accepts a number, a missing key or an answer that is no object. A small sample
 * record calls the inherited readers, so the cases run against the base class without a real
 * subsystem's record.
 */
#include "core/BaseModel.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// A record as the subsystems write them: text fields read by explicit keys.
class SampleModel : public BaseModel {
public:
    std::string name;
    std::string weight;
    static std::shared_ptr<SampleModel> initWithDic(const json& dic) {
        auto model = std::make_shared<SampleModel>();
        model->name = stringValue(dic, "name");
        model->weight = stringValue(dic, "weight");
        return model;
    }
};

TEST(BaseModel, IsNullTurnsOnlyTheJSONNullIntoEmptyText) {
    EXPECT_EQ(BaseModel::isNull(nullptr), "");
    EXPECT_EQ(BaseModel::isNull(10), 10);
    EXPECT_EQ(BaseModel::isNull("克"), "克");
    EXPECT_EQ(BaseModel::isNull(json::array()), json::array());
}

TEST(BaseModel, RecordsReadTextsWhateverShapeTheAnswerHas) {
    struct Case {
        json dic;
        std::string name;
        std::string weight;
    };
    // A number is read as its own text (20 as "20", 2.5 as "2.5"), but an object or a boolean
    // gives empty text, just as a missing key does.
    const Case cases[] = {
        {{{"name", "金条"}, {"weight", "10.5"}}, "金条", "10.5"},
        {{{"name", nullptr}, {"weight", 20}}, "", "20"},
        {{{"weight", 2.5}}, "", "2.5"},
        {{{"name", json::object()}, {"weight", true}}, "", ""},
        {json::array(), "", ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        auto model = SampleModel::initWithDic(c.dic);
        EXPECT_EQ(model->name, c.name) << c.dic;
        EXPECT_EQ(model->weight, c.weight) << c.dic;
    }
    EXPECT_NE(BaseModel::initWithDic({{"x", 1}}), nullptr);
}

} // namespace
