/*
 * Keeps a chart's numbers as state and answers questions of geometry and text from them.
 * reloadData copies the points out of the data source and fixes the value range; the other methods
 * work from that copy, so a changed source shows only after another reload. Touches store the
 * index of a point, which popUpText turns into text until the finger lifts.
 */
#include "platform/kits/LineChartView.h"

#include "platform/ui/Touch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace kits {

LineChartView::LineChartView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::whiteColor());
    m_noDataLabel = ui::make<ui::Label>(bounds());
    m_noDataLabel->setText("没有数据");
    m_noDataLabel->setTextAlignment(ui::TextAlignment::Center);
    m_noDataLabel->setTextColor(ui::Color::lightGray());
    m_noDataLabel->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(m_noDataLabel);
}

void LineChartView::setNoDataText(const std::string& text) {
    m_noDataLabel->setText(text);
}

void LineChartView::reloadData() {
    m_values.clear();
    m_axisLabels.clear();
    // A picked index belongs to the old points and may lie past the end of the new ones; popUpText
    // relies on it being in range.
    m_touched.reset();
    auto source = dataSource();
    int count = source ? std::max(0, source->numberOfPoints(*this)) : 0;
    for (int i = 0; i < count; ++i) {
        double value = source->valueForPoint(*this, i);
        // NaN would upset the search for minimum and maximum, and infinity the scale, so both
        // count as 0.
        m_values.push_back(std::isfinite(value) ? value : 0);
    }
    if (count > 0) {
        // Skipping 2 points gives a step of 3: labels at 0, 3, 6. A negative answer counts as 0,
        // which keeps the loop moving forward.
        int step = std::max(0, source->pointsSkippedBetweenLabels(*this)) + 1;
        for (int i = 0; i < count; i += step)
            m_axisLabels.push_back({i, source->labelForPoint(*this, i)});
        auto [low, high] = std::minmax_element(m_values.begin(), m_values.end());
        m_minimum = autoScalesValueAxis ? *low : std::min(0.0, *low);
        m_maximum = *high;
        // The margin is a tenth of the range: values from 10 to 20 give an axis from 9 to 21 when
        // auto-scaled, and from 0 to 22 otherwise. Equal values have no range to take a tenth of,
        // so 500 alone uses 5 and auto-scales to 495 to 505.
        double margin =
            m_maximum > m_minimum ? (m_maximum - m_minimum) * 0.1 : std::max(1.0, std::fabs(*high) * 0.01);
        if (autoScalesValueAxis) m_minimum -= margin;
        m_maximum += margin;
    } else {
        m_minimum = m_maximum = 0;
    }
    m_noDataLabel->setHidden(hasData());
    setNeedsLayout();
}

std::vector<std::string> LineChartView::valueAxisLabels() const {
    std::vector<std::string> labels;
    if (!hasData()) return labels;
    for (int i = 0; i <= kValueAxisSteps; ++i)
        labels.push_back(formatValue(m_minimum + (m_maximum - m_minimum) * i / kValueAxisSteps));
    return labels;
}

ui::Rect LineChartView::plotRect() const {
    double left = showsValueAxis ? kValueAxisWidth : 0;
    double bottom = showsLabelAxis ? kLabelAxisHeight : 0;
    return {left, 0, std::max(0.0, bounds().width() - left), std::max(0.0, bounds().height() - bottom)};
}

ui::Point LineChartView::pointLocation(int index) const {
    ui::Rect plot = plotRect();
    if (index < 0 || index >= static_cast<int>(m_values.size())) return {};
    // Points spread from edge to edge, n points leaving n - 1 gaps; a single one sits in the
    // middle, which also avoids dividing by zero.
    double x = m_values.size() > 1 ? plot.x() + plot.width() * index / (m_values.size() - 1) : plot.midX();
    double span = m_maximum - m_minimum;
    double share = span > 0 ? (m_values[static_cast<std::size_t>(index)] - m_minimum) / span : 0.5;
    // y grows downwards, so the share is taken off the bottom edge.
    return {x, plot.maxY() - plot.height() * share};
}

// The format is read, not handed to printf: text around one "%f" or "%.Nf"; any other format gives the
// number with two decimals alone.
std::string LineChartView::formatValue(double value) const {
    std::string before, after;
    int decimals = 2;
    std::size_t percent = valueFormat.find('%');
    if (percent != std::string::npos) {
        // "%.1f kg" gives one decimal and the suffix " kg"; a bare "%f" keeps printf's usual six.
        // The precision is capped at 9, so "%.12f" prints nine decimals.
        std::size_t at = percent + 1;
        int precision = 6;
        if (at < valueFormat.size() && valueFormat[at] == '.') {
            precision = 0;
            for (++at; at < valueFormat.size() && std::isdigit(static_cast<unsigned char>(valueFormat[at]));
                 ++at)
                precision = std::min(9, precision * 10 + (valueFormat[at] - '0'));
        }
        if (at < valueFormat.size() && valueFormat[at] == 'f') {
            before = valueFormat.substr(0, percent);
            after = valueFormat.substr(at + 1);
            decimals = precision;
        }
    }
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", decimals, value);
    return before + number + after;
}

std::string LineChartView::popUpText() const {
    if (!m_touched) return {};
    return formatValue(m_values[static_cast<std::size_t>(*m_touched)]) + popUpSuffix;
}

int LineChartView::indexNearest(double x) const {
    if (m_values.empty()) return -1;
    ui::Rect plot = plotRect();
    if (m_values.size() == 1 || plot.width() <= 0) return 0;
    // Touches beside the plot clamp to the first or last point. With 3 points over a plot from 40
    // to 240, x = 100 is a share of 0.3, hence 0.6, rounded to index 1.
    double share = std::clamp((x - plot.x()) / plot.width(), 0.0, 1.0);
    return static_cast<int>(std::lround(share * static_cast<double>(m_values.size() - 1)));
}

void LineChartView::layoutSubviews() {
    m_noDataLabel->setFrame(bounds());
}

void LineChartView::touchAt(const ui::Touch& touch) {
    // Without data indexNearest gives -1, which must not be stored as a picked point.
    if (!reportsTouches || !hasData()) return;
    m_touched = indexNearest(touch.locationIn(this).x);
}

void LineChartView::touchesBegan(const ui::Touch& touch) {
    touchAt(touch);
}

void LineChartView::touchesMoved(const ui::Touch& touch) {
    touchAt(touch);
}

void LineChartView::touchesEnded(const ui::Touch&) {
    m_touched.reset();
}

void LineChartView::touchesCancelled(const ui::Touch&) {
    m_touched.reset();
}

} // namespace kits
