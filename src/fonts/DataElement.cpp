// Deep copying of descriptor data lists.
#include "fonts/DataElement.h"

namespace Vela {

// Starts as an empty list and lets operator= build the deep copy.
ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) {
    *this = other;
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
    if (this == &other)
        return *this;
    // Duplicates go into a temporary first, so values is replaced in one step only after every
    // element has been copied.
    std::vector<std::unique_ptr<DataElement>> copies;
    for (const auto& element : other.values) copies.emplace_back(element->Duplicate());
    values = std::move(copies);
    return *this;
}

}  // namespace Vela
