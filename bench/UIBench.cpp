// The view layer's costs against what is on screen: building, laying out and tearing down a screen
// of 200 views against one of 10, and scrolling a 10,000-row table by one screen height against a
// 26-row table, which fills two screens, so that both scroll the same number of rows into view. The
// table's cost must follow the visible rows, not the rows that exist.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "bench/RecordingReporter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A screen of `count` views: rows of a label sized to its text and a button beside it.
class ManyViews : public ui::ViewController {
public:
    explicit ManyViews(int count) : m_count(count) {}
    void viewDidLoad() override {
        for (int i = 0; i < m_count / 2; ++i) {
            double y = 10 + (i % 30) * 20;
            auto label = ui::make<ui::Label>(ui::Rect{10, y, 0, 0});
            label->setText("黄金 " + std::to_string(i) + " 克");
            label->sizeToFit();
            view()->addSubview(label);
            auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{200, y, 120, 18});
            button->setTitle("买入");
            button->addTarget(ui::ControlEvent::TouchUpInside, [] {});
            view()->addSubview(button);
        }
    }

private:
    int m_count;
};

void BM_ScreenOfViews(benchmark::State& state) {
    auto window = ui::make<ui::Window>(ui::Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    for (auto _ : state) {
        auto screen = ui::make<ManyViews>(static_cast<int>(state.range(0)));
        window->setRootViewController(screen);
        window->layoutIfNeeded();
        window->setRootViewController(nullptr);
        benchmark::DoNotOptimize(screen);
    }
}
BENCHMARK(BM_ScreenOfViews)->Arg(10)->Arg(200);

class Rows : public ui::TableViewDataSource {
public:
    explicit Rows(int count) : m_count(count) {}
    int numberOfRows(ui::TableView&, int) override { return m_count; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "row");
        cell->textLabel()->setText("第" + std::to_string(path.row) + "笔");
        return cell;
    }

private:
    int m_count;
};

void BM_TableScrollOneScreen(benchmark::State& state) {
    auto rows = std::make_shared<Rows>(static_cast<int>(state.range(0)));
    auto table = ui::make<ui::TableView>(ui::Rect{0, 64, 375, 554});
    table->setDataSource(rows);
    table->layoutIfNeeded();
    double screen = table->bounds().height();
    bool down = true;
    for (auto _ : state) {
        table->setContentOffset({0, down ? screen : 0});
        table->layoutIfNeeded();
        down = !down;
    }
}
// 26 rows of 44 points fill two screens of the 554-point table: scrolled by one screen, it shows as
// many rows as the long table does.
BENCHMARK(BM_TableScrollOneScreen)->Arg(26)->Arg(10000);

} // namespace

int main(int argc, char** argv) {
    RecordingReporter reporter;
    if (!reporter.runAll(argc, argv)) return 2; // an argument Google Benchmark does not know
    reporter.printRatio("screen of 200 views / screen of 10 views", "BM_ScreenOfViews/200",
                        "BM_ScreenOfViews/10");
    reporter.printRatio("scrolling 10,000 rows / 26 rows (two screens) by one screen",
                        "BM_TableScrollOneScreen/10000", "BM_TableScrollOneScreen/26");
    return 0;
}
