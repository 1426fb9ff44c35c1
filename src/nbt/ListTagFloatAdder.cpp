/*
 * Gathers floats into a ListTag that is created on first use and handed over by done.
 */
#include "nbt/ListTagFloatAdder.h"

#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"

ListTagFloatAdder::ListTagFloatAdder() = default;

ListTagFloatAdder::ListTagFloatAdder(float first) {
    (*this)(first);
}

// Defined here because unique_ptr needs the complete ListTag to destroy it.
ListTagFloatAdder::~ListTagFloatAdder() = default;

ListTagFloatAdder& ListTagFloatAdder::operator()(float value) {
    if (list == nullptr) {
        list = std::make_unique<ListTag>();
    }
    list->add(std::make_unique<FloatTag>(value));
    return *this;
}

std::unique_ptr<ListTag> ListTagFloatAdder::done() {
    // The move leaves the member null, so the next value starts a new list.
    return list != nullptr ? std::move(list) : std::make_unique<ListTag>();
}
