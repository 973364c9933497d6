#pragma once

#include <string>

// What the program says on standard error: in its own language and in English.
struct Message {
    std::string spanish;
    std::string english;
};
