#include "util/Random.h"

#include <cstdio>

int main() {
    std::printf("Kubrin v0.12.0 alpha\n");
    return 0;
}
