#pragma once

#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// A sent red packet in "我的红包": its kind, total, time, the count taken, "已领完" and "已过期".
class giveTableViewCell : public ui::TableViewCell {
public:
    explicit giveTableViewCell(const std::string& reuseIdentifier);
    std::string_view className() const override { return "giveTableViewCell"; }

    void _initViews();
    void layoutSubviews() override;

    const nlohmann::json& giveDic() const { return m_giveDic; }
    void setGiveDic(const nlohmann::json& record);

    // Whether a record's total, right-aligned where it is given, would reach the chevron.
    static bool weightReachesChevron(const nlohmann::json& record);
    // The list's totals stand in one column: all before the chevron when any would reach it,
    // otherwise all where they are given.
    void setWeightBeforeChevron(bool beforeChevron);

    std::shared_ptr<ui::Label> _nameLable;
    std::shared_ptr<ui::Label> _weightLable;
    std::shared_ptr<ui::Label> _dataLable;
    std::shared_ptr<ui::Label> _getLable;
    std::shared_ptr<ui::Label> _countLable;
    std::shared_ptr<ui::ImageView> _imageView;
    std::shared_ptr<ui::Label> _noticeLable;

private:
    void placeWeight();

    nlohmann::json m_giveDic = nlohmann::json::object();
    bool m_weightBeforeChevron = false;
};
