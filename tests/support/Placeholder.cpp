// A lone global int, the only definition this file provides.
int vekTestPlaceholder;
