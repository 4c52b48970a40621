#pragma once

// <regex> for the simulator's sources. GCC 12 takes members of the automaton inside <regex> for maybe
// uninitialized when it inlines them at -O1 under the sanitizers (GCC bug 105616): a false report about
// the library's header, silenced there.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#pragma GCC diagnostic pop
