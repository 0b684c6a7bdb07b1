// The parsed form of a font descriptor statement: single tokens (text as written,
// quotes kept) and lists of elements, deep-copied on duplication.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vela {

class DataElement {
public:
    explicit DataElement(bool isList) : isList(isList) {}
    virtual ~DataElement() = default;
    // A deep copy owned by the caller.
    virtual DataElement* Duplicate() const = 0;

    bool isList = false;
};

class SingleDataElement : public DataElement {
public:
    explicit SingleDataElement(std::string value = {})
        : DataElement(false), value(std::move(value)) {}
    DataElement* Duplicate() const override { return new SingleDataElement(value); }

    std::string value;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    DataElement* Duplicate() const override { return new ListDataElement(*this); }

    void Clear() { values.clear(); }
    void Append(DataElement* element) { values.emplace_back(element); }
    size_t Size() const { return values.size(); }
    DataElement* At(size_t i) const { return values[i].get(); }

    std::vector<std::unique_ptr<DataElement>> values;
};

}  // namespace Vela
