/*
 * Passes the arguments after the program name to RunPlayset, with the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return playset::RunPlayset(args, std::cout, std::cerr);
}
