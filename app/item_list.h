// The item list of a combo box or radio group: immutable and shared. A form's state holds its
// lists by reference, so copying a state copies no texts, and two states that hold the same
// list see it at once (one compare of addresses). Plain C++.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace quendril {

class ItemList {
public:
    ItemList() = default; // no items
    // A list of its own (a copy of `items`); implicit, so `c.items = list` reads as it did.
    ItemList(std::vector<std::string> items)
        : list_(items.empty() ? nullptr : std::make_shared<const std::vector<std::string>>(std::move(items)))
    {}
    ItemList(std::initializer_list<std::string> items) : ItemList(std::vector<std::string>(items)) {}
    // A list that lives as long as the program (the static lists of the pay tables): shared, not
    // copied.
    static ItemList Static(const std::vector<std::string>& items)
    {
        ItemList l;
        if (!items.empty()) l.list_ = std::shared_ptr<const std::vector<std::string>>(std::shared_ptr<void>(), &items);
        return l;
    }

    const std::vector<std::string>& list() const { return list_ ? *list_ : Empty(); }
    operator const std::vector<std::string>&() const { return list(); }

    size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    const std::string& operator[](size_t k) const { return (*list_)[k]; }
    const std::string& front() const { return list_->front(); }
    const std::string& back() const { return list_->back(); }
    std::vector<std::string>::const_iterator begin() const { return list().begin(); }
    std::vector<std::string>::const_iterator end() const { return list().end(); }

    // The same list, not only the same items.
    bool sameList(const ItemList& other) const { return list_ == other.list_; }

    friend bool operator==(const ItemList& a, const ItemList& b) { return a.sameList(b) || a.list() == b.list(); }
    friend bool operator==(const ItemList& a, const std::vector<std::string>& b) { return a.list() == b; }

private:
    static const std::vector<std::string>& Empty()
    {
        static const std::vector<std::string> none;
        return none;
    }
    std::shared_ptr<const std::vector<std::string>> list_; // nullptr: no items
};

} // namespace quendril
