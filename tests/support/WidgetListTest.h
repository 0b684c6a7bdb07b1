// A fixture with a widget manager (no application) and recording widgets added to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingWidget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {

class WidgetListTest : public ::testing::Test {
protected:
    // A new widget on top of the list; the fixture owns it.
    RecordingWidget* Add(const std::string& name, int x, int y, int width, int height) {
        owned.push_back(std::make_unique<RecordingWidget>(name, &log, x, y, width, height));
        manager.AddWidget(owned.back().get());
        return owned.back().get();
    }

    std::vector<std::string> log;
    // Declared before the manager, so the widgets outlive it.
    std::vector<std::unique_ptr<RecordingWidget>> owned;
    WidgetManager manager{nullptr};
};

}  // namespace Vela
