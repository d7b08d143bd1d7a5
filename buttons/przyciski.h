#pragma once
// The button-image library: the suite's button faces and small icons as named pictures.
// Programs load it by file name at run time (ui::ButtonLibrary) and take pictures by name;
// nothing links against it, so it carries no logic of its own.

#include <QtGlobal>

class QImage;

// Exported for the programs that expect it; it has no data and no effect.
class Q_DECL_EXPORT Przyciski {
public:
    Przyciski();
    ~Przyciski();
};

// The entry point the loaders resolve by this name (QLibrary::resolve).
// Copies the picture called `name` (e.g. "D_ANULUJ") into *out and returns true;
// returns false and leaves *out alone when the library holds no such picture.
// The picture owns its pixels, so it stays valid after the library is freed.
extern "C" Q_DECL_EXPORT bool kelm_button_image(const char *name, QImage *out);
