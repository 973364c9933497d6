#pragma once

#include <cstdlib>
#include <string>

// An environment variable's value; empty when unset.
inline std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}
