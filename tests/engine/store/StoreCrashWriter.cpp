// Saves ever-newer states into a FileStore until it is killed. Writes one byte to stdout once
// the first save is done, so the killer knows it is inside the save loop.
#include <unistd.h>

#include <cstdio>

#include "engine/store/FileStore.h"
#include "tests/engine/store/CrashState.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    engine::FileStore store(argv[1]);
    int32_t counter = store.GetInt("counter", 0);
    bool told = false;
    for (;;) {
        engine::test::WriteCrashState(store, ++counter);
        if (!store.Save()) return 3;
        if (!told) {
            told = ::write(STDOUT_FILENO, "r", 1) == 1;
        }
    }
}
