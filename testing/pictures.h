#pragma once
// Pictures of windows as a person sees them. They are written like tests, so that they stand
// on the tests' fixtures, but they check nothing a test does not: the picture programs
// (scripts/pictures.sh runs them on a display with a window manager) make them, never CTest.
// The picture programs are the test sources built with KELM_PICTURES; in the test binaries a
// picture's body is compiled, so it keeps building, but never run.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testenv {

// The folder the picture program was given; pictures are saved into it.
QString pictureFolder();
void setPictureFolder(const QString &folder);
// "Suite.Name" of every picture of the program, for its test filter.
QStringList &pictureNames();
bool listPicture(const char *name);
// The queued work run for a while, so that the windows just opened are laid out and painted
// before their picture is taken.
void letPaint();

} // namespace testenv

#ifdef KELM_PICTURES
#define KELM_PICTURE(suite, name)                                                                \
    [[maybe_unused]] const bool kelmPictureListed_##suite##_##name = testenv::listPicture(#suite "." #name); \
    TEST(suite, name)
#else
#define KELM_PICTURE(suite, name) [[maybe_unused]] void kelmPicture_##suite##_##name()
#endif
