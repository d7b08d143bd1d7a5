/*
 * Settles one inventory on a day the user types. The constructor reads the record by iId to show
 * the warehouse and a settlement day already stored; vZamknij reads it again, checks the state and
 * the date, and only then calls magazyn::sZamknij. The text that call returns decides the rest:
 * empty means done, anything else is shown and the window stays open. After success the window
 * closes, and closing() removes its tab and runs poZamknieciu if it was set.
 */
#include "tfrmzamknijinwentaryzacje.h"

#include "inwentaryzacja.h"
#include "wspolne.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace inwentura;

TfrmZamknijInwentaryzacje::TfrmZamknijInwentaryzacje(QWidget *owner, int id)
    : OknoInwentaryzacji(QStringLiteral("TfrmZamknijInwentaryzacje"), QSize(440, 290), QPoint(300, 100)), iId(id)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Zamknięcie - Inwentaryzacji"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    magazyn::Inwentaryzacja inw;
    // Without dmMain nothing is read: inw keeps its default values and the window is still built.
    // The same test guards the tab calls here and in closing(), so the two stay paired.
    if (dmMain)
        magazyn::bCzytaj(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iId, inw);
    auto *pnlMagazyn = ui::named(new QLabel(QStringLiteral("Magazyn : ") + sNumerMagazynu(inw.iIdMagazynu), this),
                                 QStringLiteral("pnlMagazyn"));
    edtDataRozliczenia = ui::named(new QLineEdit(this), QStringLiteral("edtDataRozliczenia"));
    inwentura::vPoleDaty(edtDataRozliczenia);
    // The field is filled only from a valid stored day. Otherwise it stays empty, and vZamknij
    // returns without a message until something is typed.
    if (inw.tRozliczenie.isValid())
        edtDataRozliczenia->setText(sys::formatDate(sFormatDaty(), inw.tRozliczenie));
    auto *uwaga = ui::named(new QPlainTextEdit(this), QStringLiteral("memUwaga"));
    uwaga->setReadOnly(true);
    uwaga->setLineWrapMode(QPlainTextEdit::NoWrap);
    uwaga->setPlainText(QStringLiteral("             Uwaga:\n\n"
                                       "             Po zamknięciu ( rozliczeniu ) inwentaryzacji\n"
                                       "             nie będzie można dokonywać żadnych zmian.\n\n"
                                       "             Jeżeli wystąpiły NADWYŻKI lub NIEDOBORY\n"
                                       "             Funkcja:  (-Twórz dokument P+  P-)  utworzy odpowiedni \n"
                                       "             dokument   w  miesiącu  zamknięcia inwentaryzacji."));
    QAction *zamknij = ui::namedAction(this, QStringLiteral("actZamknijInw"), QStringLiteral("Zamknij"));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(zamknij, &QAction::triggered, this, [this] { vZamknij(); });
    connect(anuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnZamknij = przycisk(this, QStringLiteral("btnZamknij"), QStringLiteral("Zamknij"), zamknij);
    btnZamknij->setToolTip(QStringLiteral("Zamknij inwentaryzcję "));
    auto *data = new QHBoxLayout;
    data->addWidget(new QLabel(QStringLiteral("Zamykamy \ninwentaryzację z dniem :"), this));
    data->addWidget(edtDataRozliczenia);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnZamknij);
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pnlMagazyn);
    uklad->addLayout(data);
    uklad->addWidget(uwaga, 1);
    uklad->addLayout(dol);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

void TfrmZamknijInwentaryzacje::vZamknij()
{
    if (!dmMain)
        return;
    // The record is read anew here, because it may have been closed elsewhere after this window
    // opened; the constructor's copy would not show that.
    magazyn::Inwentaryzacja inw;
    if (!magazyn::bCzytaj(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iId, inw))
        return;
    if (inw.bZamknieta()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Inwentaryzacja już zamknięta !"), ui::MessageBox::Icon::Error);
        return;
    }
    if (edtDataRozliczenia->text().trimmed().isEmpty())
        return;
    const QDate t = dataZTekstu(edtDataRozliczenia->text());
    if (!t.isValid() || t <= inw.tData) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Data rozliczenia nie może byc mniejsza od daty Inwentaryzacji!"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // The question comes up only when the two years differ, as && stops at the first test
    // otherwise. An inventory of 30 December settled on 5 January asks; one of 30 November settled
    // on 5 December does not.
    if (t.year() != inw.tData.year()
        && ui::MessageBox::show(this, QStringLiteral("Uwaga "),
                                QStringLiteral("Ponieważ rok zakończenia inwentaryzacji nie jest zgodny z rokiem inwentaryzacji\n"
                                               "to nie będzie możliwe automatyczne tworzenie (P+) (P-)\n  Czy akceptujesz ?"),
                                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
               != ui::MessageBox::Button::Yes) {
        // A refusal empties the field, so pressing the button again does nothing until a new day
        // is entered.
        edtDataRozliczenia->clear();
        return;
    }
    const QString s = magazyn::sZamknij(sesjaMain()->dbGlowna, iId, t);
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
        return;
    }
    ui::MessageBox::show(this, QString(),
                         QStringLiteral("Zamknięto inwentaryzacje !\nJeśli chcesz wystawic dokument PR - wykonaj funkcję -> "
                                        "Utwórz dokument PR"));
    close();
}

// The tab goes first, the callback last, so the callback runs when the tab is already gone. It
// gets no argument and is not told whether the inventory was settled or the window merely
// cancelled; it has to look that up itself.
void TfrmZamknijInwentaryzacje::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}
