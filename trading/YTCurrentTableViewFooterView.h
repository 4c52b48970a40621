#pragma once

#include "platform/ui/View.h"

// The yield footer of the buy screen: the picture "年化收益背景" with the current-gold annual yield
// of the session written on it, read once when the view is made.
class YTCurrentTableViewFooterView : public ui::View {
public:
    explicit YTCurrentTableViewFooterView(const ui::Rect& frame);

    std::string_view className() const override { return "YTCurrentTableViewFooterView"; }
};
