// HyperlinkWidget: a button drawn as underlined text that lights up under the mouse.
#pragma once

#include "framework/widgets/ButtonWidget.h"

namespace Vela {

class HyperlinkWidget : public ButtonWidget {
public:
    HyperlinkWidget(int id, ButtonListener* listener);

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;

    Color color{255, 255, 255};
    Color overColor{255, 255, 255};
    int underlineSize = 1;
    int underlineOffset = 3;
};

}  // namespace Vela
