/*
 * Holds the one shared generator, constructed on the first call.
 */
#include "util/XorShift128.h"

XorShift128& XorShift128::shared() {
    static XorShift128 state;
    return state;
}
