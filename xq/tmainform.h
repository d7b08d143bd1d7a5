#pragma once
// The materials program's main window: the programs' main window with XQ's profile (its
// settings, its menu and the libraries it loads).

#include "shell/oknoglowne.h"

#include <QStringList>

namespace xq {

extern const QString kKluczXQ; // "\Software\Kelm\XQ"

class TMainForm : public shell::OknoGlowne {
    Q_OBJECT
public:
    // Starts as every program's main window does (settings, connection, login window).
    explicit TMainForm(QWidget *owner = nullptr);
    ~TMainForm() override;

    // Whether a stock documents window or the warehouses window is open: the month closing
    // must not start under one (it asks through CMaterialowka::bOknaMagazynoweOtwarte, which
    // this window sets while it exists).
    bool bOtwarteDokumentyLubMagazyny() const;
};

// The window classes bOtwarteDokumentyLubMagazyny looks for.
QStringList oknaDokumentowIMagazynow();

// XQ's profile: its settings key and values, its menu and its module rows.
shell::ProfilProgramu profilXQ();

} // namespace xq
