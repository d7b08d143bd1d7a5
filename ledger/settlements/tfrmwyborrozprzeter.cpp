/*
 * Dialog in which the user picks the direction, the day, the day bounds and, if the caller allows
 * it, one settlement account. The caller's values go in through vUstawKryteria, which also reads
 * the account list from the database, and come back through vPobierzKryteria. Only bSprawdzDane
 * checks the bounds; vPobierzKryteria hands over what stands in the boxes, so the check has to run
 * first. The account buttons and m_konta share one order, shifted by one because the first button
 * means all accounts. sOpisKryteriow works from its arguments and not from the controls.
 */
#include "tfrmwyborrozprzeter.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/field.h>
#include <fb/sql.h>
#include <ui/accesskeys.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>

#include <QCalendarWidget>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmWyborRozPrzeter::TfrmWyborRozPrzeter(QWidget *owner, bool bZKontem) : TfrmQZWybor(owner), m_bZKontem(bZKontem)
{
    setObjectName(QStringLiteral("TfrmWyborRozPrzeter"));
    setWindowTitle(QStringLiteral("Wybór kryteriów przeterminowania"));
    setFixedWidth(430);
    setMinimumHeight(630);
    auto *uklad = new QVBoxLayout(pnlWybor);
    rgPrzodTyl = ui::named(new ui::RadioGroup(QStringLiteral(" Zakres wyboru rozrachunków "),
                                              {QStringLiteral("Do tyłu ( przeterminowane )"),
                                               QStringLiteral("Do przodu ( wymagalne )")},
                                              2, pnlWybor),
                           QStringLiteral("rgPrzodTyl"));
    uklad->addWidget(rgPrzodTyl);
    auto *gbx = ui::named(new QGroupBox(QStringLiteral(" Przedziały przeterminowania "), pnlWybor), QStringLiteral("gbxPrzedzial"));
    auto *g = new QGridLayout(gbx);
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(QStringLiteral("Zakres %1 do :").arg(i + 1), gbx), 0, i);
        edtP[i] = ui::named(new QLineEdit(gbx), QStringLiteral("edtP%1").arg(i + 1));
        g->addWidget(edtP[i], 1, i);
    }
    uklad->addWidget(gbx);
    calData = ui::named(new QCalendarWidget(pnlWybor), QStringLiteral("calData"));
    ui::keepMenuLetters(calData);
    uklad->addWidget(calData);
    rgSynt = ui::named(new ui::RadioGroup(QStringLiteral(" Konto rozrachunkowe "), {QStringLiteral("Wszystkie")}, 3, pnlWybor),
                       QStringLiteral("rgSynt"));
    // The group is made even when no account may be chosen and is merely hidden, so rgSynt always
    // points to a widget.
    rgSynt->setVisible(bZKontem);
    uklad->addWidget(rgSynt, 1);
    hide();
}

TfrmWyborRozPrzeter::~TfrmWyborRozPrzeter() = default;

void TfrmWyborRozPrzeter::vUstawKryteria(int iPrzod, int iKontoRoz, const QDateTime &data, const QStringList &przedzialy)
{
    // Zero means backwards; any other value selects the forward direction.
    rgPrzodTyl->showIndex(iPrzod == 0 ? 0 : 1);
    calData->setSelectedDate(data.date());
    // Emptied on each call, otherwise a second call would append the IDs again and shift them
    // against the buttons.
    m_konta.clear();
    if (m_bZKontem && dmMain) {
        QStringList pozycje{QStringLiteral("Wszystkie")};
        try {
            fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
            // ID and caption are added in the same pass of the loop, so the account at position n
            // of m_konta belongs to button n + 1.
            s.setSql(QStringLiteral("SELECT ID, NUMER FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND ROZRACHUNKOWE = 1 ORDER BY NUMER"));
            for (s.execQuery(); !s.eof(); s.next()) {
                m_konta << s.field(0).asInteger();
                pozycje << s.field(1).asString();
            }
            s.close();
        } catch (const std::exception &e) {
            // After a failed read the group is still rebuilt, with "Wszystkie" and the accounts
            // read so far.
            ui::showMessage(this, CTeksty::sOpisBledu(e));
        }
        // The group is rebuilt with the accounts of the chart as it is now.
        auto *nowa = ui::named(new ui::RadioGroup(rgSynt->title(), pozycje, 3, pnlWybor), QStringLiteral("rgSynt"));
        // The layout only swaps its entry; the old group would remain a child of pnlWybor, hence
        // the separate delete before rgSynt takes the new pointer.
        pnlWybor->layout()->replaceWidget(rgSynt, nowa);
        delete rgSynt;
        rgSynt = nowa;
        // With m_konta holding 12 and 40, account 40 is at position 1 and gets button 2. An ID of
        // zero or less selects "Wszystkie", and an ID that is not in the list passes -1.
        rgSynt->showIndex(iKontoRoz <= 0 ? 0 : (m_konta.contains(iKontoRoz) ? int(m_konta.indexOf(iKontoRoz)) + 1 : -1));
    }
    // value() gives an empty string past the end of the list, so two bounds leave the last three
    // boxes empty; a sixth bound would be ignored.
    for (int i = 0; i < 5; ++i)
        edtP[i]->setText(przedzialy.value(i));
}

void TfrmWyborRozPrzeter::vPobierzKryteria(int &iPrzod, int &iKontoRoz, QDateTime &data, QStringList &przedzialy) const
{
    // An index below zero, when no button is chosen, counts as backwards.
    iPrzod = std::max(0, rgPrzodTyl->itemIndex());
    data = QDateTime(calData->selectedDate(), QTime(0, 0));
    // -1 stands for all accounts and stays when the dialog has no account choice or "Wszystkie" is
    // selected.
    iKontoRoz = -1;
    if (m_bZKontem && rgSynt->itemIndex() >= 1)
        iKontoRoz = m_konta.value(rgSynt->itemIndex() - 1, -1);
    przedzialy.clear();
    // Blank boxes are left out, so the result has as many entries as there are filled boxes.
    for (QLineEdit *e : edtP)
        if (!e->text().trimmed().isEmpty())
            przedzialy << e->text().trimmed();
}

QString TfrmWyborRozPrzeter::sPrzecinkowo(const QStringList &przedzialy) { return przedzialy.join(QLatin1Char(',')); }

QString TfrmWyborRozPrzeter::sOpisKryteriow(int iPrzod, int iKontoRoz, const QDateTime &data, const QStringList &przedzialy) const
{
    // For direction 0, 15 March 2024 and the bounds 30 and 60 the result is "[Rozrachunki
    // przeterminowane] [Do dnia:2024-03-15][Przedziały:30,60]".
    QString s = iPrzod != 0 ? QStringLiteral("[Rozrachunki wymagalne] ") : QStringLiteral("[Rozrachunki przeterminowane] ");
    if (iKontoRoz > 0 && dmMain) {
        auto k = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT NUMER FROM JV_PLANKONT WHERE ID = ?"), {iKontoRoz}, false);
        // If the account is not found, the bracket stays with an empty number.
        s += QStringLiteral("[Konto:") + (k && !k->eof() ? k->field(0).asString() : QString()) + QStringLiteral("] ");
    }
    s += (iPrzod == 0 ? QStringLiteral("[Do dnia:") : QStringLiteral("[Od dnia:")) + data.date().toString(Qt::ISODate)
         + QStringLiteral("]");
    s += QStringLiteral("[Przedziały:") + sPrzecinkowo(przedzialy) + QStringLiteral("]");
    return s;
}

bool TfrmWyborRozPrzeter::bSprawdzDane()
{
    // A dialog that is not on screen passes without a check; the constructor leaves it hidden.
    if (!isVisible())
        return true;
    // Starting from 0 makes 1 the smallest first bound. Each later one must be greater than the
    // one before: 30, 60, 60 fails at the third box.
    int p = 0;
    for (int i = 0; i < 5; ++i) {
        const QString t = edtP[i]->text().trimmed();
        if (t.isEmpty()) {
            // An empty box ends the bounds.
            for (int j = i + 1; j < 5; ++j)
                edtP[j]->clear();
            // An empty first box ends here too, so having no bounds at all is accepted.
            return true;
        }
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok || v <= p) {
            // The boxes after the wrong one are emptied, while the wrong one keeps its text and
            // gets the focus for correction.
            for (int j = i + 1; j < 5; ++j)
                edtP[j]->clear();
            ui::MessageBox::show(this, QStringLiteral("Błąd zakresu przedziału"),
                                 QStringLiteral("Nieprawidłowy parametr przedziału %1.Prawdopoobny błąd :\n\nWartość nie jest "
                                                "cyfrą.\nWartość jest mniejsza od 1.\nWartość nie jest większa od wartości "
                                                "poprzedniego przedziału.")
                                     .arg(i + 1),
                                 ui::MessageBox::Icon::Error);
            edtP[i]->setFocus();
            return false;
        }
        p = v;
    }
    return true;
}
