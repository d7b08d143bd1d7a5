/*
 * Lets the user choose, for each amount group of an RB report, which accounts feed it, from which
 * side and by turnover or balance. Each group is a tab with a table of accounts, and vZaznacz is
 * the one place that ticks a row and gives it its two choice boxes, whether by click, by clearing
 * or from stored text. sTekstZakladki turns a tab's ticked rows into text, and vZastosuj puts the
 * five texts into K for the caller. sParametry joins them into the single string that
 * vWczytajParametry can read back into ticks.
 */
#include "tfrmsprawrbparam.h"

#include "corelib/lists/cstanlisty.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/wincolor.h>
#include <ui/dialogparts.h>
#include <ui/wrappingtabbar.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the tables, then ticks the choices stored for iSprawozdanie. The order matters, because
// stored accounts are matched against rows that must already exist. Without a database or
// transaction the tabs stay empty, and with a report number of 0 or less nothing is preselected.
TfrmSprawRBParam::TfrmSprawRBParam(QWidget *owner, fb::Database *db, fb::Transaction *tr, int iRodzaj, int iSprawozdanie)
    : QDialog(owner), m_iRodzaj(iRodzaj)
{
    ui::helpAction(this, QStringLiteral("HTML/J_V/SprawRB.html"));
    setObjectName(QStringLiteral("frmSprawRBParam"));
    setWindowTitle(iRodzaj == 0 ? QStringLiteral("Wprowadź parametry sprawozdanie RB 27 ")
                                : QStringLiteral("Wprowadź parametry sprawozdanie RB 28 "));
    setFixedSize(450, 750);
    // Every group's tab in sight, on several rows when needed.
    pgcZakladki = ui::named(new ui::WrappingTabWidget(this), QStringLiteral("pgcZakladki"));
    // Tabs 140 pixels wide with their padding: the others light grey with black type, the active one in the active
    // tabs' maroon with white bold type.
    pgcZakladki->setStyleSheet(QStringLiteral("QTabBar::tab { width: 130px; background: #E2E2E2; color: black; padding: 2px 5px; }"
                                              "QTabBar::tab:selected { background: %1; color: white; font-weight: bold; }")
                                   .arg(ui::toQColor(ui::wincolor::clMaroon).name()));
    // The number of titles decides how many tabs show: four for RB-27, five for RB-28.
    const QStringList tytuly = iRodzaj == 0 ? QStringList{QStringLiteral("PLAN"), QStringLiteral("NALEŻNOŚCI."),
                                                          QStringLiteral("POTRĄCENIA"), QStringLiteral("DOCHODY")}
                                            : QStringList{QStringLiteral("PLAN"), QStringLiteral("ZAANGAŻOWANIE"),
                                                          QStringLiteral("WYKONANIE"), QStringLiteral("ZOBOWIĄZANIA"),
                                                          QStringLiteral("KOSZTY")};
    // Candidate account texts: a parent and its classified child; tab 4 adds the synthetic
    // settlement accounts, each as a pair with itself, in their places among the pairs.
    QStringList konta, kontaZobowiazan;
    if (db && tr) {
        const QString sPary =
            QStringLiteral("SELECT DISTINCT A.NUMER, B.NUMER, A.ROZRACHUNKOWE, ")
            + CStanListy::sPoPolsku(QStringLiteral("A.NAZWA_WYSWIETLANA")) + QStringLiteral(", ")
            + CStanListy::sPoPolsku(QStringLiteral("B.NAZWA_WYSWIETLANA"))
            + QStringLiteral(" FROM JV_PLANKONT A JOIN JV_PLANKONT B ON B.ID_NAD = A.ID "
                             "WHERE B.ID > 0 AND B.ID <> A.ID AND (B.DZIAL_ID IS NOT NULL OR B.PARAGRAF_ID IS NOT NULL)");
        // Selects the same number twice, so the reader below sees equal numbers and shows the
        // account alone. Its five columns must match those of sPary for the UNION to work.
        const QString sRozrachunkowe =
            QStringLiteral(" UNION SELECT A.NUMER, A.NUMER, A.ROZRACHUNKOWE, ")
            + CStanListy::sPoPolsku(QStringLiteral("A.NAZWA_WYSWIETLANA")) + QStringLiteral(", ")
            + CStanListy::sPoPolsku(QStringLiteral("A.NAZWA_WYSWIETLANA"))
            + QStringLiteral(" FROM JV_PLANKONT A WHERE A.ROZRACHUNKOWE = 1 AND A.SYNTETYCZNE = 1 AND A.ID > 0");
        // Ordered by the two names (columns 4 and 5) in the Polish collation.
        auto czytaj = [&](const QString &sql) {
            // Turns a pair of numbers into the text shown and stored. Accounts 130 and 750 give
            // 130-750, a settlement account paired with itself, such as 201 and 201, gives 201,
            // and an empty second number leaves the dash, as in 130-.
            QStringList l;
            fb::Sql s(db, tr);
            s.setSql(sql + QStringLiteral(" ORDER BY 4, 5"));
            s.execQuery();
            while (s.open() && !s.eof()) {
                const QString a = s.field(0).asString(), b = s.field(1).asString();
                QString t;
                if (s.field(1).isNull())
                    t = a;
                else if (s.field(2).asInteger() == 1)
                    t = a == b ? a : a + QLatin1Char('-') + b;
                else
                    t = b.isEmpty() ? a + QLatin1Char('-') : a + QLatin1Char('-') + b;
                // DISTINCT also compares the names, so the same two numbers can come back under
                // different names. Keeping the first one leaves each text on a single row, which
                // is how vWczytajParametry finds it.
                if (!l.contains(t))
                    l << t;
                s.next();
            }
            s.close();
            return l;
        };
        konta = czytaj(sPary);
        kontaZobowiazan = czytaj(sPary + sRozrachunkowe);
    }
    // All five tables are made for both kinds, so a tab's index, its place in tabele and its place
    // in the stored text are the same number. For RB-27 the fifth is only hidden.
    for (int z = 0; z < 5; ++z) {
        auto *t = ui::named(new QTableWidget(pgcZakladki), QStringLiteral("tblKonta%1").arg(z + 1));
        t->setColumnCount(3);
        t->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral(" STRONA "), QStringLiteral(" OBROTY ")});
        t->verticalHeader()->hide();
        t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        const QStringList &wiersze = z == 3 ? kontaZobowiazan : konta;
        t->setRowCount(int(wiersze.size()));
        for (int w = 0; w < wiersze.size(); ++w) {
            auto *k = new QTableWidgetItem(wiersze[w]);
            k->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            k->setCheckState(Qt::Unchecked);
            t->setItem(w, 0, k);
            // The side and value choices exist only on a ticked row (a view shows every cell
            // widget it holds, so a hidden one would come back showing a choice not in force).
        }
        // Connected after the rows are filled, so setting up the check boxes does not call
        // vZaznacz.
        connect(t, &QTableWidget::itemChanged, this, [this, z, t](QTableWidgetItem *i) {
            if (i->column() == 0)
                vZaznacz(z, i->row(), i->checkState() == Qt::Checked);
            Q_UNUSED(t);
        });
        tabele << t;
        pgcZakladki->addTab(t, z < tytuly.size() ? tytuly[z] : QString());
        if (z >= tytuly.size())
            pgcZakladki->setTabVisible(z, false);
    }

    auto *zastosuj = ui::namedAction(this, QStringLiteral("actZastosuj"), QStringLiteral("Zastosuj"),
                                     QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *czysc = ui::namedAction(this, QStringLiteral("actCzysc"), QStringLiteral("Czyść"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    auto *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(zastosuj, &QAction::triggered, this, [this] { vZastosuj(); });
    connect(czysc, &QAction::triggered, this, [this] { vCzysc(); });
    connect(anuluj, &QAction::triggered, this, [this] { reject(); });
    // Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous tab from any field, the
    // keyboard into its list: the lists themselves would take the keys as moves between cells.
    auto *nastepna = ui::namedAction(this, QStringLiteral("actNastepnaZakladka"), QStringLiteral("Następna zakładka"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Tab));
    auto *poprzednia = ui::namedAction(this, QStringLiteral("actPoprzedniaZakladka"), QStringLiteral("Poprzednia zakładka"),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    connect(nastepna, &QAction::triggered, this, [this] { vZmienZakladke(1); });
    connect(poprzednia, &QAction::triggered, this, [this] { vZmienZakladke(-1); });
    auto *przyciski = new QHBoxLayout;
    ui::ImageList *obrazy = sesjaMain() ? sesjaMain()->PobierzPrzyciski() : nullptr;
    const struct {
        QAction *akcja;
        const char *nazwa;
        int obraz;
    } guziki[] = {{zastosuj, "btnZastosuj", 7}, {czysc, "btnCzysc", 14}, {anuluj, "btnAnuluj", 0}};
    for (const auto &g : guziki) {
        auto *b = ui::named(new QToolButton(this), QLatin1String(g.nazwa));
        b->setDefaultAction(g.akcja);
        if (obrazy)
            b->setIcon(obrazy->icon(g.obraz));
        b->setToolButtonStyle(obrazy ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pgcZakladki, 1);
    uklad->addLayout(przyciski);

    // Runs last, when the rows to be ticked are in place.
    if (db && tr && iSprawozdanie > 0) {
        try {
            fb::Sql s(db, tr);
            s.setSql(iRodzaj == 0 ? QStringLiteral("SELECT PARAMETRY FROM JV_SPRAW_RB27 WHERE ID = ?")
                                  : QStringLiteral("SELECT PARAMETRY FROM JV_SPRAW_RB28 WHERE ID = ?"));
            s.params()[0].setValue(iSprawozdanie);
            s.execQuery();
            if (s.open() && !s.eof() && !s.field(0).isNull())
                vWczytajParametry(s.field(0).asString());
            s.close();
        } catch (...) {
            // Opens without the stored choices.
        }
    }
}

// Steps in the given direction, wraps at the ends and passes over hidden tabs. Adding n keeps the
// remainder from going negative: from tab 0 backwards, (0 - 1 + 5) % 5 is 4. On RB-27 tab 4 is
// hidden, so the loop goes on to 3. It takes at most n steps.
void TfrmSprawRBParam::vZmienZakladke(int iKierunek)
{
    const int n = pgcZakladki->count();
    int z = pgcZakladki->currentIndex();
    for (int i = 0; i < n; ++i) {
        z = (z + iKierunek + n) % n;
        if (pgcZakladki->isTabVisible(z))
            break;
    }
    pgcZakladki->setCurrentIndex(z);
    if (QTableWidget *t = tabele.value(z))
        t->setFocus(Qt::TabFocusReason);
}

// Brings a row's tick and its two boxes into step. Ticking sets the boxes to the tab's preset even
// if they already exist, so a caller with other values has to set them afterwards, as
// vWczytajParametry does.
void TfrmSprawRBParam::vZaznacz(int iZakladka, int iWiersz, bool bZaznacz)
{
    QTableWidget *t = tabele.value(iZakladka);
    if (!t || iWiersz < 0 || iWiersz >= t->rowCount())
        return;
    {
        // Setting the check state would emit itemChanged, whose handler calls this method again.
        const QSignalBlocker cisza(t);
        t->item(iWiersz, 0)->setCheckState(bZaznacz ? Qt::Checked : Qt::Unchecked);
    }
    if (!bZaznacz) {
        t->removeCellWidget(iWiersz, 1);
        t->removeCellWidget(iWiersz, 2);
        return;
    }
    // Plan by debit turnover, the middle groups by credit balance, costs by debit balance: the
    // choices are made showing the preset, which is what the tab's text takes.
    auto *strona = qobject_cast<QComboBox *>(t->cellWidget(iWiersz, 1));
    auto *obroty = qobject_cast<QComboBox *>(t->cellWidget(iWiersz, 2));
    if (!strona) {
        strona = ui::named(new QComboBox, QStringLiteral("cmbStrona%1").arg(iWiersz));
        strona->addItems({QStringLiteral("WN"), QStringLiteral("MA")});
        t->setCellWidget(iWiersz, 1, strona);
    }
    if (!obroty) {
        obroty = ui::named(new QComboBox, QStringLiteral("cmbObroty%1").arg(iWiersz));
        obroty->addItems({QStringLiteral("NARAST."), QStringLiteral("SALDO")});
        t->setCellWidget(iWiersz, 2, obroty);
    }
    // Index 0 is WN and NARAST., index 1 is MA and SALDO. An account 130-750 ticked and left alone
    // therefore becomes 130-750NW in the first tab, 130-750SM in the next three and 130-750SW in
    // the last.
    strona->setCurrentIndex(iZakladka == 0 || iZakladka == 4 ? 0 : 1);
    obroty->setCurrentIndex(iZakladka == 0 ? 0 : 1);
}

// Reads the string character by character: a semicolon moves to the next tab, a comma ends an
// entry. From 130-750NW,;201SM,;;; it ticks 130-750 in tab 0 with turnover and WN, then 201 in tab
// 1 with balance and MA. An entry without its comma is dropped, as is an account not among the
// rows, and text after the fifth semicolon is not read.
void TfrmSprawRBParam::vWczytajParametry(const QString &sParametry)
{
    int z = 0;
    QString sPozycja;
    for (const QChar c : sParametry) {
        if (c == QLatin1Char(';')) {
            ++z;
            sPozycja.clear();
            if (z > 4)
                break;
        } else if (c == QLatin1Char(',')) {
            QTableWidget *t = tabele.value(z);
            if (t && sPozycja.size() >= 2) {
                const QString sKonto = sPozycja.left(sPozycja.size() - 2);
                for (int w = 0; w < t->rowCount(); ++w)
                    if (t->item(w, 0)->text() == sKonto) {
                        // Comes first because it creates the two boxes. It also sets the preset,
                        // which stays in force where a letter is not one of those tested below.
                        vZaznacz(z, w, true);
                        auto *strona = qobject_cast<QComboBox *>(t->cellWidget(w, 1));
                        auto *obroty = qobject_cast<QComboBox *>(t->cellWidget(w, 2));
                        const QChar wartosc = sPozycja.at(sPozycja.size() - 2), bok = sPozycja.at(sPozycja.size() - 1);
                        if (wartosc == QLatin1Char('N') || wartosc == QLatin1Char('S'))
                            obroty->setCurrentIndex(wartosc == QLatin1Char('N') ? 0 : 1);
                        if (bok == QLatin1Char('W') || bok == QLatin1Char('M'))
                            strona->setCurrentIndex(bok == QLatin1Char('W') ? 0 : 1);
                    }
            }
            sPozycja.clear();
        } else {
            sPozycja += c;
        }
    }
}

// Writes the ticked rows in table order, each as account, N or S, W or M, and a comma. The comma
// also follows the last entry, since vWczytajParametry takes an entry only when it meets one. A
// tab without ticks gives an empty text.
QString TfrmSprawRBParam::sTekstZakladki(int iZakladka) const
{
    QTableWidget *t = tabele.value(iZakladka);
    QString s;
    if (!t)
        return s;
    for (int w = 0; w < t->rowCount(); ++w) {
        if (t->item(w, 0)->checkState() != Qt::Checked)
            continue;
        auto *strona = qobject_cast<QComboBox *>(t->cellWidget(w, 1));
        auto *obroty = qobject_cast<QComboBox *>(t->cellWidget(w, 2));
        if (!strona || !obroty || strona->currentIndex() < 0 || obroty->currentIndex() < 0)
            continue; // a ticked row without a choice gives nothing
        s += t->item(w, 0)->text() + (obroty->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N")) +
             (strona->currentIndex() == 1 ? QStringLiteral("M") : QStringLiteral("W")) + QLatin1Char(',');
    }
    return s;
}

// Fills K and iWynik before closing, as the caller reads both once the dialog has ended. The
// hidden fifth tab of RB-27 gives an empty text.
void TfrmSprawRBParam::vZastosuj()
{
    for (int z = 0; z < 5; ++z)
        K[z] = m_iRodzaj == 0 && z == 4 ? QString() : sTekstZakladki(z);
    iWynik = 6;
    accept();
}

// Unticks the rows of every tab, not just the current one, and leaves the dialog open; K changes
// only in vZastosuj.
void TfrmSprawRBParam::vCzysc()
{
    for (int z = 0; z < tabele.size(); ++z)
        for (int w = 0; w < tabele[z]->rowCount(); ++w)
            vZaznacz(z, w, false);
}

// Puts a semicolon after each text, the last included, so an empty group still holds its place.
// For RB-27 with only the first group chosen the result is 130-750NW,;;;; with four semicolons;
// RB-28 has five. A list that is too short counts as having empty texts.
QString TfrmSprawRBParam::sParametry(const QStringList &teksty, int iRodzaj)
{
    QString s;
    for (int z = 0; z < (iRodzaj == 0 ? 4 : 5); ++z)
        s += teksty.value(z) + QLatin1Char(';');
    return s;
}
