// Listener interface of text fields: Return reports the field's text.
#pragma once

#include <string>

namespace Vela {

class EditListener {
public:
    virtual void EditWidgetText(int id, const std::string& text) { (void)id, (void)text; }

protected:
    ~EditListener() = default;
};

}  // namespace Vela
