#pragma once

#include <string>
#include <vector>

// The command line of a timed harness: at most `most` numbers. --help prints the usage and ends the
// process with status 0; anything else (an option, a word, one number too many) prints the usage and
// ends it with status 2, before anything is measured.
std::vector<double> benchNumbers(int argc, char** argv, const std::string& usage, std::size_t most);
