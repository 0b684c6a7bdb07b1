// A small framework demonstration that stands in for the game application: a sea grid
// with a ship that sails to the clicked square or with the arrow keys; Escape quits.
#pragma once

#include <memory>

#include "framework/app/VelaApp.h"

namespace Vela {

class DemoBoard;

class DemoApp : public VelaApp {
public:
    DemoApp();
    ~DemoApp() override;

    void Init() override;
    DemoBoard* GetBoard() { return board.get(); }

private:
    std::unique_ptr<DemoBoard> board;
};

}  // namespace Vela
