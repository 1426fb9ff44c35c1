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

// ScopedItem for the item classes whose constructor takes no arguments and
// registers under the item's own id, `id`.
template <class T>
class ScopedFixedItem {
public:
    explicit ScopedFixedItem(int id) : id(id), saved(Item::items[static_cast<size_t>(id)]) {}
    ~ScopedFixedItem() { Item::items[static_cast<size_t>(id)] = saved; }
    ScopedFixedItem(const ScopedFixedItem&) = delete;
    ScopedFixedItem& operator=(const ScopedFixedItem&) = delete;

    T& operator*() { return item; }
    T* operator->() { return &item; }

private:
    int id;
    Item* saved;

public:
    T item;
};
