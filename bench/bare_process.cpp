// The least a C++ program costs to start and end: what bench_cli sets quendril-cli's start beside.
int main() {}
