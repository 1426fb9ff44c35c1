/*
 * Gives the hook's default answers: a change stands, and a buff counts at its own value.
 */
#include "world/entity/ai/attributes/AttributeInstanceDelegate.h"

#include "world/entity/ai/attributes/AttributeBuff.h"

bool AttributeInstanceDelegate::change(float, float, int32_t) {
    return true;
}

float AttributeInstanceDelegate::getBuffValue(const AttributeBuff& buff) const {
    return buff.getValue();
}
