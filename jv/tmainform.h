#pragma once
// The accounting program's main window: the programs' main window with JV's profile (its
// settings, its menu and the libraries it loads) and the items the ledger's settings switch.

#include "shell/oknoglowne.h"

class QAction;

namespace jv {

class TMainForm : public shell::OknoGlowne {
    Q_OBJECT
public:
    // Starts as every program's main window does (settings, connection, login window).
    explicit TMainForm(QWidget *owner = nullptr);

    // Items the login enables by the ledger's settings, not by the menu state.
    QAction *mmiJVDzial = nullptr;
    QAction *mmiJVParagraf = nullptr;
    QAction *mmiJVWydzial = nullptr;
};

// JV's profile: its settings key and values, its menu and its module rows.
shell::ProfilProgramu profilJV();

} // namespace jv
