/*
 * Reads a bench's arguments as numbers, ending the process itself on help or a bad argument.
 */
#include "bench/CommandLine.h"

#include <cstdio>
#include <cstdlib>

std::vector<double> benchNumbers(int argc, char** argv, const std::string& usage, std::size_t most) {
    std::vector<double> numbers;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::printf("%s", usage.c_str());
            std::exit(0);
        }
        char* end = nullptr;
        const double value = std::strtod(argument.c_str(), &end);
        // strtod stops at the first character it cannot use: "12x" leaves end at the x. An empty
        // argument leaves it at the terminator, as a good number does, hence the separate test.
        if (argument.empty() || *end != '\0' || numbers.size() == most) {
            std::fprintf(stderr, "%s: unknown argument %s\n%s", argv[0], argument.c_str(), usage.c_str());
            std::exit(2);
        }
        numbers.push_back(value);
    }
    return numbers;
}
