// The ledger administrator's classification tab: the synthetic accounts whose analytic
// accounts carry the budget classification in their symbols, relinked in one run.

#include "bases/qzbazy.h"
#include "tfrmkelmadmin.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"

#include <corelib/cdane.h>
#include <fb/sql.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QWidget *TfrmKelmAdmin::zakladkaPKParagraf()
{
    // Made without a parent and handed to the caller; the widgets inside belong to it and are
    // deleted with it.
    auto *w = new QWidget;
    lblPKParagraf = ui::named(new QLabel(w), QStringLiteral("lblPKParagraf"));
    chlPKParagraf = ui::named(new QListWidget(w), QStringLiteral("chlPKParagraf"));
    // Four columns of numbers, filled column by column.
    chlPKParagraf->setFlow(QListView::TopToBottom);
    chlPKParagraf->setWrapping(true);
    // Without Adjust the list would keep its first layout, and the columns would not follow a
    // change of the window's height.
    chlPKParagraf->setResizeMode(QListView::Adjust);
    chlPKParagraf->setGridSize(QSize(140, 20));
    pgbPKParagraf = ui::named(new QProgressBar(w), QStringLiteral("pgbPKParagraf"));
    pgbPKParagraf->setValue(0);
    // The text is read from the action here, so actPKParagraf must exist before this tab is built.
    auto *btn = ui::named(new QPushButton(actPKParagraf->text(), w), QStringLiteral("btnPKParagraf"));
    btn->setMinimumWidth(btn->sizeHint().width() + 24);
    // The click goes through the action, so disabling the action stops the button's click as well.
    connect(btn, &QPushButton::clicked, actPKParagraf, &QAction::trigger);
    auto *gora = new QHBoxLayout;
    gora->addWidget(lblPKParagraf, 1);
    gora->addWidget(btn);
    auto *l = new QVBoxLayout(w);
    l->addLayout(gora);
    l->addWidget(chlPKParagraf, 1);
    l->addWidget(pgbPKParagraf);
    return w;
}

// Rebuilds the list from the database, so ticks set earlier are lost. Without a connection the
// list stays empty.
void TfrmKelmAdmin::vWypelnijPKParagraf()
{
    lblPKParagraf->setText(QStringLiteral("Wybierz konta na których są możliwe paragrafy"));
    pgbPKParagraf->setValue(0);
    chlPKParagraf->clear();
    if (!dmMain || !dmMain->dbGlowna)
        return;
    try {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("SELECT NUMER FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND ID > 0 ORDER BY NUMER"));
        for (; !s->eof(); s->next()) {
            // Giving the list as parent appends the item and makes the list its owner.
            auto *p = new QListWidgetItem(s->field(0).asString(), chlPKParagraf);
            p->setFlags(p->flags() | Qt::ItemIsUserCheckable);
            // The box is drawn only once a check state is set; the flag alone does not show it.
            p->setCheckState(Qt::Unchecked);
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
    // The lower limit of 1 matters for an empty list: a range of 0 to 0 would turn the bar into a
    // moving busy indicator.
    pgbPKParagraf->setRange(0, qMax(chlPKParagraf->count(), 1));
    chlPKParagraf->setFocus();
}

void TfrmKelmAdmin::actPKParagrafExecute()
{
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmAdmin"), qz::Prawo::DopisEdycja))
        return;
    if (!dmMain || !dmFinanse || !dmFinanse->objAdmin)
        return;
    if (!ui::confirm(this, QStringLiteral("Potwierdzenie kontrola JV."),
                     QStringLiteral("Chcesz wykonać kontrolę spójności planu kont z paragrafami?")))
        return;
    // Refusing the copy skips only the copy; the run itself was agreed to in the question before.
    if (ui::confirm(this, QStringLiteral("Kopia bazy danych."), QStringLiteral("Czy przed kontrolą wykonać kopię bazy danych?")))
        dmMain->iUtworzKopieBazyDanych(true, QString());
    QStringList numery;
    for (int i = 0; i < chlPKParagraf->count(); ++i)
        if (chlPKParagraf->item(i)->checkState() == Qt::Checked)
            numery << chlPKParagraf->item(i)->text().trimmed();
    // Set after the questions, so that they do not show the wait cursor. Override cursors stack,
    // so each one set needs its restore, done here before any message opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int iWynik = dmFinanse->objAdmin->iPowiazKlasyfikacje(numery, dmMain->PobierzUzytkownik(), pgbPKParagraf);
    QApplication::restoreOverrideCursor();
    // A negative result means failure, and its reason is then taken from sBladKlasyfikacji of the
    // same object.
    if (iWynik < 0) {
        ui::error(this, QStringLiteral("Kontrola PlanKont<->Paragraf"),
                  QStringLiteral("Kontrola paragrafów planu kont nie powiodła się, niczego nie zmieniono.\n\n")
                      + dmFinanse->objAdmin->sBladKlasyfikacji);
        return;
    }
    ui::MessageBox::show(this, QStringLiteral("Koniec."), QStringLiteral("Koniec kontroli paragrafów planu kont."),
                         ui::MessageBox::Icon::None);
}
