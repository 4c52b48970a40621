#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

// A row of a table: a content view holding the text label (and, by style, a detail label and an image
// view, made on first use), an accessory on the right, a selection style. Cells with a reuse
// identifier go back to the table's queue when they scroll away and come out again refilled.
class TableViewCell : public View {
public:
    static constexpr double kAccessoryWidth = 33;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    std::string_view className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    const std::shared_ptr<Label>& textLabel();
    // Only the value and subtitle styles have one.
    std::shared_ptr<Label> detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    TableViewCellAccessoryType accessoryType = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView;
    TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::Default;

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated);
    // Called before the cell comes out of the reuse queue.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;

private:
    TableViewCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    std::shared_ptr<ImageView> m_imageView;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace ui
