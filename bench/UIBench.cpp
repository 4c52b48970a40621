// The view layer's costs against what is on screen: building, laying out and tearing down a screen
// of 200 views against one of 10, and scrolling a 10,000-row table by one screen height against a
// 10-row table. The table's cost must follow the visible rows, not the rows that exist.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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
BENCHMARK(BM_TableScrollOneScreen)->Arg(10)->Arg(10000);

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type == Run::RT_Iteration || mean)
                m_nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double nanoseconds(const std::string& prefix) const {
        for (const auto& [name, ns] : m_nanoseconds)
            if (name.rfind(prefix, 0) == 0) return ns;
        return 0;
    }

private:
    std::map<std::string, double> m_nanoseconds;
};

void printRatio(const RecordingReporter& reporter, const char* what, const std::string& big,
                const std::string& small) {
    double a = reporter.nanoseconds(big), b = reporter.nanoseconds(small);
    if (a > 0 && b > 0) std::printf("ratio %s: %.2f\n", what, a / b);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatio(reporter, "screen of 200 views / screen of 10 views", "BM_ScreenOfViews/200",
               "BM_ScreenOfViews/10");
    printRatio(reporter, "scrolling 10,000 rows / 10 rows by one screen", "BM_TableScrollOneScreen/10000",
               "BM_TableScrollOneScreen/10");
    return 0;
}
