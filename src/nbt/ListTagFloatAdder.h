#pragma once

#include <memory>

class ListTag;

// Builds a ListTag of FloatTags: ListTagFloatAdder(x)(y)(z).done().
class ListTagFloatAdder {
public:
    ListTagFloatAdder();
    explicit ListTagFloatAdder(float first);
    ~ListTagFloatAdder();

    ListTagFloatAdder& operator()(float value);
    // The list built so far (an empty one when nothing was added); the adder
    // starts over afterwards.
    std::unique_ptr<ListTag> done();

private:
    std::unique_ptr<ListTag> list;
};
