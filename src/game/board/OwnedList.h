// OwnedList: a list of records held by pointer that owns them and behaves as a value:
// a copy copies the records, == compares them, and the list deletes what it still
// holds when it goes. Removing one record by hand is erase plus delete, as with the
// plain vector it extends.
#pragma once

#include <algorithm>
#include <vector>

namespace Vela {

template <typename T>
class OwnedList : public std::vector<T*> {
public:
    OwnedList() = default;
    OwnedList(const OwnedList& other) : std::vector<T*>() { CopyFrom(other); }
    OwnedList& operator=(const OwnedList& other) {
        if (this != &other) {
            DeleteAll();
            CopyFrom(other);
        }
        return *this;
    }
    ~OwnedList() { DeleteAll(); }

    // Deletes every record and empties the list.
    void DeleteAll() {
        for (T* item : *this) delete item;
        this->clear();
    }

    friend bool operator==(const OwnedList& a, const OwnedList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const T* x, const T* y) { return *x == *y; });
    }

private:
    void CopyFrom(const OwnedList& other) {
        this->reserve(other.size());
        for (const T* item : other) this->push_back(new T(*item));
    }
};

}  // namespace Vela
