// Defines one global int, zero-initialised by static storage, and nothing else.
int vekDemoPlaceholder;
