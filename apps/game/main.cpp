#include <cstdio>
#include <cstring>

#include "engine/core/BuildInfo.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", engine::build::kName, engine::build::kVersion);
            return 0;
        }
    }
    return 0;
}
