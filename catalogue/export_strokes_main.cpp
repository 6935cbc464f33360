// Prints the stroke geometry of every character as JSON on standard output.
#include <cstdio>

#include "catalogue/strokes_json.h"

int main() {
    std::string json = strokesJson();
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() ? 0 : 1;
}
