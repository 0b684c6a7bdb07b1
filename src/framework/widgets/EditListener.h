// Listener interface of text fields: Return reports the field's text; a character refused
// because the text is as long as the field allows is reported too.
#pragma once

#include <string>

namespace Vela {

class EditListener {
public:
    virtual void EditWidgetText(int id, const std::string& text) { (void)id, (void)text; }
    virtual void EditWidgetFull(int id) { (void)id; }

protected:
    ~EditListener() = default;
};

}  // namespace Vela
