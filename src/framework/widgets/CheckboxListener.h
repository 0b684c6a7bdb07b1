// Listener interface of check boxes.
#pragma once

namespace Vela {

class CheckboxListener {
public:
    virtual void CheckboxChecked(int id, bool checked) { (void)id, (void)checked; }

protected:
    ~CheckboxListener() = default;
};

}  // namespace Vela
