// The main loop's own cost: one Process pass (one update step, nothing dirty to draw) over
// 20 idle widgets, on the fake platform's clock.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/app/VelaApp.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/null/NullPlatform.h"

namespace {

using namespace Vela;

class IdleWidget : public Widget {
public:
    IdleWidget(int index) {
        x = (index % 5) * 120;
        y = (index / 5) * 110;
        width = 100;
        height = 100;
    }
};

void ProcessPassOverIdleWidgets(benchmark::State& state) {
    NullPlatform::Reset();
    VelaApp app;
    app.Init();
    std::vector<std::unique_ptr<IdleWidget>> widgets;
    for (int i = 0; i < 20; ++i) {
        widgets.push_back(std::make_unique<IdleWidget>(i));
        app.widgetManager->AddWidget(widgets.back().get());
    }
    app.lastUpdateTime = static_cast<int>(NullPlatform::Get().Ticks());
    app.Process(false);  // the first pass draws everything once
    for (auto _ : state) {
        NullPlatform::Get().AdvanceTicks(10);
        app.Process(false);
    }
    state.counters["updates"] = app.updateCount;
    state.counters["presents"] = app.drawCount;
    for (auto& widget : widgets) app.widgetManager->RemoveWidget(widget.get());
}

}  // namespace

BENCHMARK(ProcessPassOverIdleWidgets);
