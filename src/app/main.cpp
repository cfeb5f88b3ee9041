#include <cstdio>

// The main window is not built yet; the engine and its tests are.
int main() {
    std::fputs("Quendrel: the main window is not built yet; only the engine and its tests are.\n",
               stderr);
    return 1;
}
