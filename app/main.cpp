// The desktop entry point of PZM.
#include <cstdio>

int main() {
    std::puts("PZM: the game is being built; nothing to play yet.");
    return 0;
}
