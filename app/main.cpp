/*
 * Turns the command line into options and runs the program, whose result becomes the exit status;
 * arguments that fail to parse exit with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HoplarkProgram.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "hoplark: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    HoplarkProgram program(std::move(*options));
    return program.Run(std::cout, std::cerr);
}
