#pragma once

#include "world/item/Item.h"

#include <utility>

// An item object registered under `id` for one test; the table entry it
// replaced is put back when it goes.
template <class T>
class ScopedItem {
public:
    template <class... Args>
    explicit ScopedItem(int id, Args&&... args)
        : id(id), saved(Item::items[static_cast<size_t>(id)]), item(id - 256, std::forward<Args>(args)...) {}
    ~ScopedItem() { Item::items[static_cast<size_t>(id)] = saved; }
    ScopedItem(const ScopedItem&) = delete;
    ScopedItem& operator=(const ScopedItem&) = delete;

    T& operator*() { return item; }
    T* operator->() { return &item; }

private:
    int id;
    Item* saved;

public:
    T item;
};
