#pragma once
// Access to the engine's client library. The library is loaded on first use, so a
// program can first choose the engine root (configuration, plugins, messages) it runs with.

#include <QString>

namespace fb {

class Client {
public:
    // Prepares an engine root of the installation's own in `folder` (created when missing):
    // its configuration lets several processes of one computer share an embedded database
    // file (ServerMode = SuperClassic); plugins, character sets and messages are taken from
    // the system's engine. Sets FIREBIRD for this process. Must run before the first connection;
    // returns false (and changes nothing) when the library is already loaded.
    static bool useSharedEmbeddedRoot(const QString &folder);
    // The folder of the system's engine (plugins, intl, firebird.msg).
    static QString systemEngineFolder();
    static bool isLoaded();
};

} // namespace fb
