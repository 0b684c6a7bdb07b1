// DialogButton: a push button drawn from a stretchable box image, with a colourised label.
#pragma once

#include "framework/widgets/ButtonWidget.h"

namespace Vela {

class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* componentImage, int id, ButtonListener* listener);

    void Draw(Graphics* g) override;

    Image* componentImage = nullptr;  // not owned
};

}  // namespace Vela
