// The window layer; see platform.h.
