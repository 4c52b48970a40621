#pragma once

#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

namespace ui {
class Label;
}

// A received red packet in "我的红包": the sender's number, the grams, the time and "已过期".
class getTableViewCell : public ui::TableViewCell {
public:
    explicit getTableViewCell(const std::string& reuseIdentifier);
    std::string_view className() const override { return "getTableViewCell"; }

    void _initViews();
    void layoutSubviews() override;

    const nlohmann::json& TranticDic() const { return m_TranticDic; }
    void setTranticDic(const nlohmann::json& record);

    std::shared_ptr<ui::Label> m_phoneLable;
    std::shared_ptr<ui::Label> m_weightLable;
    std::shared_ptr<ui::Label> m_dataLable;
    std::shared_ptr<ui::Label> m_noticeLable;

private:
    nlohmann::json m_TranticDic = nlohmann::json::object();
};
