// Takes the single-instance lock of the program named by its argument, prints
// 1 when another process held it (0 when it took it) and keeps it until its
// standard input closes.

#include "platform/commondll/RunCheck.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::printf("%d\n", commondll::checkRunExe(argv[1]) ? 1 : 0);
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
}
