#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kits {

class LineChartView;

// Where a line chart's points come from.
class LineChartDataSource {
public:
    virtual ~LineChartDataSource() = default;
    virtual int numberOfPoints(LineChartView&) = 0;
    virtual double valueForPoint(LineChartView&, int index) = 0;
    // The text under point `index` on the horizontal axis.
    virtual std::string labelForPoint(LineChartView&, int) { return {}; }
    // How many points pass between two labelled points of the horizontal axis.
    virtual int pointsSkippedBetweenLabels(LineChartView&) { return 0; }
};

// A line chart, as state: its points read from the data source at each reload, the axis labels, the
// scale of the value axis, and how it should look (the renderer paints it). With no points it shows
// its no-data text. A finger on the chart picks the nearest point and reports its value as text.
class LineChartView : public ui::View {
public:
    struct Gradient {
        ui::Color from;
        ui::Color to;
    };
    struct AxisLabel {
        int index;
        std::string text;
    };

    static constexpr double kValueAxisWidth = 40;
    static constexpr double kLabelAxisHeight = 20;
    static constexpr int kValueAxisSteps = 4;

    explicit LineChartView(const ui::Rect& frame = {});

    std::string_view className() const override { return "LineChartView"; }

    std::shared_ptr<LineChartDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const std::shared_ptr<LineChartDataSource>& dataSource) { m_dataSource = dataSource; }

    // Looks.
    bool smoothCurve = false;
    ui::Color lineColor = ui::Color::rgb(255, 128, 0);
    double lineWidth = 1.0;
    double lineAlpha = 1.0;
    ui::Color fillAbove = ui::Color::whiteColor();
    ui::Color fillBelow = ui::Color::whiteColor();
    std::optional<Gradient> gradientBelow;
    bool showsDots = false;
    bool showsLabelAxis = true;
    bool showsValueAxis = true;
    bool autoScalesValueAxis = true;
    bool showsLabelReferenceLines = false;
    bool showsValueReferenceLines = false;
    bool showsReferenceFrame = false;
    bool showsReferenceFrameRightLine = false;
    ui::Color labelColor = ui::Color::black();
    // Reports: a touch picks a point; its value is shown with the format and the suffix.
    bool reportsTouches = true;
    bool showsPopUp = true;
    std::string valueFormat = "%.2f";
    std::string popUpSuffix;

    void setNoDataText(const std::string& text);
    const std::string& noDataText() const { return m_noDataLabel->text(); }

    // Reads every point again and lays the chart out.
    void reloadData();

    const std::vector<double>& values() const { return m_values; }
    const std::vector<AxisLabel>& axisLabels() const { return m_axisLabels; }
    bool hasData() const { return !m_values.empty(); }
    // The value range of the vertical axis (the values' own range, widened a little when auto-scaled,
    // from zero otherwise) and its labels from bottom to top.
    double minimumValue() const { return m_minimum; }
    double maximumValue() const { return m_maximum; }
    std::vector<std::string> valueAxisLabels() const;
    // Where the line is drawn, and where point `index` lies in it (in the chart's coordinates).
    ui::Rect plotRect() const;
    ui::Point pointLocation(int index) const;
    std::string formatValue(double value) const;

    // The point picked by the finger, if any, and its pop-up text.
    std::optional<int> touchedIndex() const { return m_touched; }
    std::string popUpText() const;
    int indexNearest(double x) const;

    void layoutSubviews() override;
    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;
    void touchesCancelled(const ui::Touch& touch) override;

private:
    void touchAt(const ui::Touch& touch);

    std::weak_ptr<LineChartDataSource> m_dataSource;
    std::vector<double> m_values;
    std::vector<AxisLabel> m_axisLabels;
    double m_minimum = 0;
    double m_maximum = 0;
    std::optional<int> m_touched;
    std::shared_ptr<ui::Label> m_noDataLabel;
};

} // namespace kits
