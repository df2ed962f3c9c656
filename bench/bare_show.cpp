// A static C++ program that prints the bytes `quendril-cli show --json` prints for a new user
// (taken from the built command at build time) and ends: the least a program that says the same
// costs, beside which bench_cli sets the command's start.
#include "show_json_bytes.inc" // kShowJson, kShowJsonSize

#include <cstdio>

int main() { return std::fwrite(kShowJson, 1, kShowJsonSize, stdout) == kShowJsonSize ? 0 : 1; }
