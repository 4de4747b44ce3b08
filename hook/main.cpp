// Until the hook route exists, the helper does nothing, so an agent goes on as if no hook were installed.
int main() { return 0; }
