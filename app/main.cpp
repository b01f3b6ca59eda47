// Placeholder until the program's options land.
int main() { return 0; }
