#include <cstdio>

int main() {
    std::puts("Ploma: the game is not playable yet; run ./test to check the engine and framework.");
    return 0;
}
