// TutorialNextBox: what the focus ring rests on for the tutorial's NEXT box, so that the
// tutorial's pages turn with the keys and the pad too. The board draws NEXT and takes its
// clicks itself; this widget draws nothing, lets the mouse through to the board, and
// reports a press (Return, Space, the pad's A) to its listener as a button would.
#pragma once

#include "framework/widgets/Widget.h"

namespace Vela {

class ButtonListener;

class TutorialNextBox : public Widget {
public:
    TutorialNextBox(int id, ButtonListener* listener);

    // Shown and in a manager: the mouse passes through, so mouseVisible does not count.
    bool TakesFocusRing() override;
    // Press reports ButtonDepress(id).
    bool Navigate(NavigationAction action) override;

    int id = 0;
    ButtonListener* listener = nullptr;
};

}  // namespace Vela
