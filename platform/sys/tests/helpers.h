#pragma once
// Helper modes of the test binary itself, for tests that need a second process:
//   --hold-lock NAME          takes the instance lock, prints "held" or "refused", then waits
//                             for its standard input to close (or to be killed)
//   --echo-args ARGS...       writes each argument followed by a NUL byte to standard output
//   --exit-code N TEXT        writes TEXT to standard error and ends with exit code N
//   --print-env NAME          writes the variable's value
//   --print-cwd               writes the current folder
//   --hang                    waits for ever
//   --write-settings KEY PREFIX COUNT
//                             writes COUNT integer values PREFIX0.. into KEY of the user root
// A global object's constructor runs the mode before the test main starts.

#include <QString>

namespace systest {

QString selfPath();

} // namespace systest
