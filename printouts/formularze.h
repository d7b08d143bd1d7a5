#pragma once
// The report forms the selection window can build, by class name ("Tfrm001"). Each form of
// the library registers its constructor once (a static registration in its own source file),
// so printouts are added one by one without touching the selection window.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;
class TfrmWydruk;

namespace fb {
class Query;
}

// What the selection window hands a form's constructor: the calling window as owner, its
// query, and, by printout, the parameter list and one further argument (a row's identifier,
// a text, a variant number); an invalid `argument` when the printout passes none.
struct ArgumentyWydruku {
    QWidget *owner = nullptr;
    fb::Query *query = nullptr;
    // Set only for the shapes that take the list in the constructor; the selection's own copy,
    // valid during the constructor only.
    QStringList *params = nullptr;
    QVariant argument;
};

using FabrykaWydruku = std::function<TfrmWydruk *(const ArgumentyWydruku &)>;

// Registers (or replaces) the constructor of a report form class.
void vRejestrujFormularz(const QString &sKlasa, FabrykaWydruku fabryka);
void vUsunFormularz(const QString &sKlasa);
bool bJestFormularz(const QString &sKlasa);
// The registered constructor, empty when none.
FabrykaWydruku fabrykaFormularza(const QString &sKlasa);
// Builds the form, or returns null when the class is not registered.
TfrmWydruk *utworzFormularz(const QString &sKlasa, const ArgumentyWydruku &argumenty);

// One registration at start-up: `static RejestracjaWydruku r("Tfrm001", ...);`
struct RejestracjaWydruku {
    RejestracjaWydruku(const QString &sKlasa, FabrykaWydruku fabryka) { vRejestrujFormularz(sKlasa, std::move(fabryka)); }
};
