// Listener interface of sliders: the new thumb position, 0.0 (left) to 1.0 (right).
#pragma once

namespace Vela {

class SliderListener {
public:
    virtual void SliderVal(int id, double value) = 0;

protected:
    ~SliderListener() = default;
};

}  // namespace Vela
