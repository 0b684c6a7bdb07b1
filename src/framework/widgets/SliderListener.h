// Listener interface of sliders: the new thumb position, 0.0 (left) to 1.0 (right).
#pragma once

namespace Vela {

class SliderListener {
public:
    virtual void SliderVal(int id, double value) = 0;
    // The mouse let go of a slider whose value it changed: the value the player chose.
    virtual void SliderSettled(int id, double value) { (void)id, (void)value; }

protected:
    ~SliderListener() = default;
};

}  // namespace Vela
