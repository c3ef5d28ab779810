#include <cstdio>

#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char** argv)
{
    // --help, --version and a wrong argument are answered before the layer starts.
    const int status = answer_command_line(read_command_line(argc, argv), stdout, stderr);
    if (status >= 0) return status;
    return run_program();
}
