// Listener interface of push buttons: they report the id they were created with.
#pragma once

namespace Vela {

class ButtonListener {
public:
    virtual void ButtonPress(int id) { (void)id; }
    virtual void ButtonPress(int id, int clickCount) {
        (void)clickCount;
        ButtonPress(id);
    }
    virtual void ButtonDepress(int id) { (void)id; }
    virtual void ButtonDownTick(int id) { (void)id; }

protected:
    // Not deleted through this interface.
    ~ButtonListener() = default;
};

}  // namespace Vela
