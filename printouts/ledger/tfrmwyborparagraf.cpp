/*
 * Asks the user for a range of characters and hands it back as two numbers. vZakres runs the whole
 * exchange: it builds the dialog, whose constructor proposes a range from the ledger settings,
 * waits for the answer and reads the two edit fields after acceptance. Saving goes through
 * bSprawdzDane, which keeps the dialog open until both numbers are positive and in order. The edit
 * fields themselves hold the range, so their text is parsed once for the check and again for the
 * result.
 */
#include "tfrmwyborparagraf.h"

#include "printouts/tdmrep.h"

#include "corelib/session/sesja.h"

#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TfrmWyborParagraf::TfrmWyborParagraf(QWidget *owner, int iTryb) : QDialog(owner), m_iTryb(iTryb)
{
    setObjectName(QStringLiteral("frmWyborParagraf"));
    setWindowTitle(QStringLiteral("Wybór paragrafu"));
    auto *uklad = new QGridLayout(this);
    auto *pnlWybor = new QWidget(this);
    pnlWybor->setObjectName(QStringLiteral("pnlWybor"));
    auto *siatka = new QGridLayout(pnlWybor);
    siatka->addWidget(new QLabel(QStringLiteral("Paragraf od znaku"), pnlWybor), 0, 0);
    edtZnakOd = new QLineEdit(pnlWybor);
    edtZnakOd->setObjectName(QStringLiteral("edtZnakOd"));
    siatka->addWidget(edtZnakOd, 0, 1);
    siatka->addWidget(new QLabel(QStringLiteral("do znaku"), pnlWybor), 0, 2);
    edtZnakDo = new QLineEdit(pnlWybor);
    edtZnakDo->setObjectName(QStringLiteral("edtZnakDo"));
    siatka->addWidget(edtZnakDo, 0, 3);
    uklad->addWidget(pnlWybor, 0, 0);
    actZapisz = new QAction(QStringLiteral("Zapisz"), this);
    actZapisz->setObjectName(QStringLiteral("actZapisz"));
    actZapisz->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    actAnuluj = new QAction(QStringLiteral("Anuluj"), this);
    actAnuluj->setObjectName(QStringLiteral("actAnuluj"));
    actAnuluj->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actZapisz);
    addAction(actAnuluj);
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bSprawdzDane())
            done(mrYes);
    });
    // Closing the window by its frame also ends in reject(), so it gives the same mrCancel result
    // as Esc.
    connect(actAnuluj, &QAction::triggered, this, &TfrmWyborParagraf::reject);
    for (QLineEdit *e : {edtZnakOd, edtZnakDo})
        connect(e, &QLineEdit::returnPressed, actZapisz, &QAction::trigger);
    const ui::ImageList *obrazki = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    uklad->addLayout(ui::keyedButtonRow({{ui::pictureButton(QStringLiteral("btnZapisz"), actZapisz, obrazki, 14), "Ctrl+S"},
                                         {ui::pictureButton(QStringLiteral("btnAnuluj"), actAnuluj, obrazki, 0), "Esc"}}),
                     1, 0);

    // The proposal from the ledger settings; empty settings count as 0.
    auto liczba = [](const char *pole) {
        return dmRep ? dmRep->sPobierzPoleJV(QStringLiteral("0"), QString::fromLatin1(pole)).toInt() : 0;
    };
    // Mode 1 takes the start from the settings; any other mode starts at character 6.
    const int od = m_iTryb == 1 ? liczba("PARAGRAF_START_POZ") : 6;
    const int dlugosc = liczba("PARAGRAF_DLUGOSC");
    // Both ends are inclusive, hence the -1: start 6 and length 4 propose 6 to 9. A start of 0
    // leaves both fields empty, and a length of 0 leaves the end for the user to fill in.
    if (od > 0) {
        edtZnakOd->setText(QString::number(od));
        if (dlugosc > 0)
            edtZnakDo->setText(QString::number(od + dlugosc - 1));
    }
    edtZnakOd->setFocus();
}

bool TfrmWyborParagraf::bSprawdzDane()
{
    int od = 0, doZnaku = 0;
    bool ok = false;
    // Text that is not a number counts as 0 and so falls under the first message. If the start
    // does not parse, the end is not parsed at all and stays 0.
    od = edtZnakOd->text().trimmed().toInt(&ok);
    if (!ok)
        od = 0;
    else if (doZnaku = edtZnakDo->text().trimmed().toInt(&ok); !ok)
        doZnaku = 0;
    QString blad;
    QLineEdit *pole = nullptr;
    if (od <= 0 || doZnaku <= 0) {
        blad = QStringLiteral("Wartości ograniczenia paragrafu nie mogą być 0");
        pole = edtZnakOd;
    } else if (doZnaku < od) {
        // 5 to 3 is refused here, while 5 to 5 passes as a range of one character.
        blad = QStringLiteral("Wartośc do znaku nie może być mniejsza od wartości początkowej.");
        pole = edtZnakDo;
    }
    if (!pole)
        return true;
    ui::MessageBox::show(this, QStringLiteral("Błąd zakresu przedziału"), blad, ui::MessageBox::Icon::Error);
    pole->setFocus();
    return false;
}

void TfrmWyborParagraf::vZakres(QWidget *owner, int iTryb, int &iOd, int &iDo)
{
    // Cleared before the dialog opens, so a cancelled dialog returns 0 and 0 whatever the caller
    // passed in.
    iOd = iDo = 0;
    TfrmWyborParagraf okno(owner, iTryb);
    if (okno.exec() != mrYes)
        return;
    bool a = false, b = false;
    const int od = okno.edtZnakOd->text().trimmed().toInt(&a);
    const int doZnaku = okno.edtZnakDo->text().trimmed().toInt(&b);
    if (a && b) {
        iOd = od;
        iDo = doZnaku;
    }
}
