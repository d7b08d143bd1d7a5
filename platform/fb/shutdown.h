#pragma once
// The embedded engine's client library takes SIGINT and SIGTERM for itself once the first
// connection is made and shuts the engine down, leaving every connection of the process
// dead. A program that ends its own session on these signals keeps the engine up until then.

namespace fb {

// Loads the client library and refuses the engine's shutdown on a signal; the program's own
// handlers still receive the signal. False when the library cannot be loaded.
bool keepEngineOnTerminationSignals();

} // namespace fb
