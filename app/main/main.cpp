/*
 * Hands the whole run to run_program and returns its exit status.
 */
#include "app/startup.h"

int main()
{
    return run_program();
}
