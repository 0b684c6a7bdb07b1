// Images register with the application from the main thread and the loading thread at
// once (the loading thread builds the direction arrows): the register stays whole.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "graphics/MemoryImage.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

using ThreadedImageRegistry = AppTest;

TEST_F(ThreadedImageRegistry, TwoThreadsMakeAndDestroyImagesTogether) {
    TestApp app;
    MemoryImage kept(&app);
    auto churn = [&app] {
        std::vector<std::unique_ptr<MemoryImage>> images;
        for (int round = 0; round < 2000; ++round) {
            images.push_back(std::make_unique<MemoryImage>(&app));
            images.back()->Create(2, 2);
            if (images.size() > 8)
                images.erase(images.begin());
        }
    };
    std::thread loading(churn);
    churn();
    for (int i = 0; i < 200; ++i)
        app.DeleteNativeImageData();  // walks the register while it changes
    loading.join();
    EXPECT_EQ(app.memoryImageSet.size(), 1u);
    EXPECT_EQ(app.memoryImageSet.count(&kept), 1u);
}

}  // namespace
}  // namespace Vela
