#pragma once

#include <string>

// A gateway form whose envelope has `keys` keys in its body (about 11 bytes each) and a wrong
// signature. The JSON goes into the form as it is: it holds nothing a form would have to escape.
std::string keyHeavyForm(int keys);
